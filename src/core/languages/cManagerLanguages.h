#pragma once

#include "uItemDbBase.h"
#include "uObjectList.h"

#include <QString>

// The program's languages and the default language of a workstation whose settings name none. Created on first
// use, freed by FreeManagerLanguages.
class TManagerLanguages
{
public:
    static TManagerLanguages *Instance();

    // The default language named by the first line of a language file: "PL" 1, "EN" 2, "DE" 3 (blanks around it
    // and the letter case do not matter); anything else, an empty first line or a missing file give 2 (English).
    static int ReadDefaultLanguageId(const QString &fileName);
    // The report engine's language file of a language id; empty for an unknown id.
    static QString ReportLanguageFile(int id);

    // One item per language of the dispatcher: Id 1, 2, 3 and the language's own name.
    TObjectList<TItemDBBase> Languages;
    int DefaultLanguageId = 2;

private:
    TManagerLanguages();
    ~TManagerLanguages();
    friend void FreeManagerLanguages();
};

void FreeManagerLanguages();
