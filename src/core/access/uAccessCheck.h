#pragma once

// The protected actions whose access level a user's groups grant.
enum TRightId : int
{
    RightSettings = 3,
    RightDictionaries = 4,
    RightAccessRights = 5,
    RightUsers = 6,
    RightWeighings = 43,
    RightReports = 44,
    RightElements = 45,
    RightElementTypes = 46,
    RightWeighingTypes = 47,
    RightMeasurementSeries = 48,
    RightWeighingSeriesView = 49,
    RightTerminals = 50,
};

// Access levels: below ViewLevel refused, ViewLevel viewing only, OwnLevel changing one's own records, FullLevel
// everything.
inline constexpr int AccessRefusedLevel = 7;
inline constexpr int AccessViewLevel = 8;
inline constexpr int AccessOwnLevel = 9;
inline constexpr int AccessFullLevel = 10;

// What the logged-in user may do. Windows and managers ask the installed check, so a path around a window cannot do
// more than the window allows. The program installs the access rights manager; tests install a fake. With none
// installed every question is refused.
class TAccessCheck
{
public:
    virtual ~TAccessCheck();

    // The logged-in user's level for the right (7 to 10).
    virtual int GetRightLevel(int right) const = 0;
    // Whether the logged-in user may change a record with this author under the right.
    virtual bool CanModify(int author, int right) const = 0;

    // Installs the check every caller asks (not owned); null removes it. A check that goes away removes itself
    // when it is the installed one.
    static void Install(TAccessCheck *check);
    static TAccessCheck *Installed();

    // The installed check's answers; without one AccessRefusedLevel and false.
    static int RightLevel(int right);
    static bool CanModifyRecord(int author, int right);
};
