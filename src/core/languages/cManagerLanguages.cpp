/*
 * Builds the language list from the dispatcher's names on the first Instance call and, in the same
 * constructor, reads the default language from the workstation's language file. The two lookup
 * functions are static and need no instance.
 */
#include "cManagerLanguages.h"

#include "dmLang.h"
#include "uHelpFunctions.h"

#include <QFile>

namespace {

TManagerLanguages *g_instance = nullptr;

} // namespace

TManagerLanguages *TManagerLanguages::Instance()
{
    if (!g_instance)
        g_instance = new TManagerLanguages();
    return g_instance;
}

void FreeManagerLanguages()
{
    TManagerLanguages *instance = g_instance;
    // Cleared before the delete, so a later Instance call builds a new manager and reads the
    // language file again.
    g_instance = nullptr;
    delete instance;
}

TManagerLanguages::TManagerLanguages()
{
    const QStringList names = TLangDispatcher::LangNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *language = new TItemDBBase();
        // Ids count from 1, the names from 0: "English" at index 1 gets id 2, which is
        // LanguageEnglish. The order of LangNames must therefore match TLanguageId.
        language->SetId(i + 1);
        language->SetName(names.at(i));
        language->SetIsModified(false);
        Languages.Add(language);
    }
    DefaultLanguageId = ReadDefaultLanguageId(THelpFunctions::GetLanguageDbFile());
}

TManagerLanguages::~TManagerLanguages() = default;

int TManagerLanguages::ReadDefaultLanguageId(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return LanguageEnglish;
    QString line = QString::fromUtf8(file.readLine());
    // A file saved by a Windows editor may start with a byte order mark.
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    const QString code = line.trimmed().toLower();
    // English is not compared because it is the fallback: "en" and an unknown code reach the same
    // return.
    for (const int id : {LanguagePolish, LanguageGerman}) {
        if (code == TLangDispatcher::LangCode(id))
            return id;
    }
    return LanguageEnglish;
}

QString TManagerLanguages::ReportLanguageFile(int id)
{
    switch (id) {
    case LanguagePolish:
        return QStringLiteral("Polish.frc");
    case LanguageEnglish:
        return QStringLiteral("English.frc");
    case LanguageGerman:
        return QStringLiteral("German.frc");
    default:
        return {};
    }
}
