#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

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
class TLangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit TLangDispatcher(QObject *parent = nullptr);
    ~TLangDispatcher() override;

    int ActiveLanguage() const { return m_active; }
    // An id outside 1 to 3 selects the default language of the workstation for this run; setting the active id
    // again does nothing.
    void SetActiveLanguage(int id);

    // "Polski", "English", "Deutsch": the language of id n is entry n - 1.
    static QStringList LangNames();
    // "pl", "en", "de"; empty for an unknown id.
    static QString LangCode(int id);
    static bool IsLanguageId(int id) { return id >= LanguagePolish && id <= LanguageGerman; }

    // The catalogue that reloads its texts on every switch, before the change is announced.
    void SetCatalogue(TFormResources *catalogue);

signals:
    void LanguageChanged(int id);

private:
    void InstallTranslators(int id);
    void RemoveTranslators();

    int m_active = LanguagePolish;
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
