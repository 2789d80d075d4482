#pragma once

#include "uObjectList.h"

#include <QString>

#include <functional>

class TCustomScale;
class TFilePicture;
class TServiceCustomScale;
class TWeightingAttribTypeValue;
struct TResultRec;

// The weighing-station manager: the scale windows, the automatic station and the weighing viewer load a scale and a
// stored weighing, store a weighing and calibrate piece counting through it. It checks a scale's configuration
// before a new weighing is stored and prints the receipt of a new weighing when the scale asks for automatic
// receipts.
class TManagerCustomScale
{
public:
    // Prints the receipt of a stored weighing (a series receipt when isSeries), directly or with a preview: the
    // receipt manager's print unless a test puts another printer here; unset, nothing is printed.
    using TReceiptPrinter = std::function<void(int weighingId, bool isSeries, bool direct)>;
    static TReceiptPrinter ReceiptPrinter;
    // Runs ReceiptPrinter when it is installed.
    static void PrintReceipt(int weighingId, bool isSeries, bool direct);

    // Created on first use; FreeManagerCustomScale frees it.
    static TManagerCustomScale *Instance();

    // Stores the scale's weighing: a new one (Id 0 or less) only after ValidateScaleForWeighing and only with a
    // weighing type that the scale offers for new weighings (or none); the workstation's series numbering format
    // applies. A new weighing stored on a scale with ReceiptAutoPrint gets its receipt. An
    // edit of a stored weighing with the scale window's action type (the viewer's) is refused unless the user may
    // modify the weighing's author's records under the weighings right.
    void SaveWeighing(int actionType, int userId, const QString &seriesText, TCustomScale &scale, TResultRec &result);
    // The mass of one piece from the current weighing: its net for the value kinds 1 and 3, its gross for 2, divided
    // by CountingCalibAmount. Another kind, an amount of 0 or less, or a unit mass that is not above 0 is not Ok with
    // an empty message and leaves the weighing uncalibrated.
    void CountingCalibration(TCustomScale &scale, int valueKind, TResultRec &result);
    void LoadScale(TCustomScale &scale, TResultRec &result);
    void LoadWeighing(TCustomScale &scale, TResultRec &result);
    void LoadAttributeValues(int weighingTypeId, TObjectList<TWeightingAttribTypeValue> &values);
    void LoadPhotos(int weighingId, TObjectList<TFilePicture> &pictures);
    // The configuration a new weighing needs: an indicator type and a connection kind (not for the test scale), then
    // a unit; the first one missing fails with its message.
    static void ValidateScaleForWeighing(const TCustomScale &scale, TResultRec &result);

    TServiceCustomScale *Service;

private:
    TManagerCustomScale();
    ~TManagerCustomScale();
    TManagerCustomScale(const TManagerCustomScale &) = delete;
    TManagerCustomScale &operator=(const TManagerCustomScale &) = delete;
    friend void FreeManagerCustomScale();
};

// Frees the manager; nothing when it was never created.
void FreeManagerCustomScale();
