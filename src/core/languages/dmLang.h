#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;
class TFormResources;

// Language ids, in the dispatcher's order; the id is what the settings store as the language.
enum TLanguageId : int
{
    LanguagePolish = 1,
    LanguageEnglish = 2,
    LanguageGerman = 3,
};

// The language dispatcher: holds the active language of the program. Switching it replaces the program's and Qt's
// own translators, reloads the message catalogue and announces the change once. It starts in Polish.
//
// Setting the language also makes the language's locale the program's default locale, so that every date and
// number shown follows the language as the texts do; destroying the dispatcher gives back the default locale it
// found.
class TLangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit TLangDispatcher(QObject *parent = nullptr);
    ~TLangDispatcher() override;

    int ActiveLanguage() const { return m_active; }
    // An id outside 1 to 3 selects the default language of the workstation for this run. Every call makes the
    // language's locale the default one; setting the active id again changes nothing else.
    void SetActiveLanguage(int id);

    // "Polski", "English", "Deutsch": the language of id n is entry n - 1.
    static QStringList LangNames();
    // "pl", "en", "de"; empty for an unknown id.
    static QString LangCode(int id);
    static bool IsLanguageId(int id) { return id >= LanguagePolish && id <= LanguageGerman; }
    // The locale of a language: Polish in Poland, English in the United Kingdom (day before month, 24-hour clock),
    // German in Germany; the C locale for an unknown id.
    static QLocale LanguageLocale(int id);

    // The catalogue that reloads its texts on every switch, before the change is announced.
    void SetCatalogue(TFormResources *catalogue);

signals:
    void LanguageChanged(int id);

private:
    void InstallTranslators(int id);
    void RemoveTranslators();
    void ApplyLocale(int id);

    int m_active = LanguagePolish;
    // The default locale before the first language was set; restored when the dispatcher goes.
    std::optional<QLocale> m_previousLocale;
    QTranslator *m_appTranslator = nullptr;
    QTranslator *m_qtTranslator = nullptr;
    QPointer<TFormResources> m_catalogue;
};

// The language module: the dispatcher and the message catalogue that follows it. The start-up creates it before any
// window and sets the language once; a language chosen later applies from the next start.
class TdmLang : public QObject
{
    Q_OBJECT
public:
    explicit TdmLang(QObject *parent = nullptr);
    ~TdmLang() override;

    TLangDispatcher *siLangDispatcher;
    TFormResources *FormResources;
};

// The running program's language module; null while none exists.
extern TdmLang *dmLang;
