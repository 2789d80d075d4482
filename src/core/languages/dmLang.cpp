/*
 * Keeps the active language, the installed translators and the default locale in step.
 * SetActiveLanguage settles the id and sets the locale; on a real change it then swaps the
 * translators, has the catalogue refill its texts and only after that emits LanguageChanged, so
 * receivers already find the new texts. TdmLang creates the dispatcher first and hands it to the
 * catalogue, which registers itself there.
 */
#include "dmLang.h"

#include "cManagerLanguages.h"
#include "uFrmResource.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

TdmLang *dmLang = nullptr;

TLangDispatcher::TLangDispatcher(QObject *parent)
    : QObject(parent)
{
    // Only the translators are set up here; the default locale stays as it was until the first
    // SetActiveLanguage.
    InstallTranslators(m_active);
}

TLangDispatcher::~TLangDispatcher()
{
    RemoveTranslators();
    if (m_previousLocale)
        QLocale::setDefault(*m_previousLocale);
}

QStringList TLangDispatcher::LangNames()
{
    return {QStringLiteral("Polski"), QStringLiteral("English"), QStringLiteral("Deutsch")};
}

QString TLangDispatcher::LangCode(int id)
{
    switch (id) {
    case LanguagePolish:
        return QStringLiteral("pl");
    case LanguageEnglish:
        return QStringLiteral("en");
    case LanguageGerman:
        return QStringLiteral("de");
    default:
        return {};
    }
}

QLocale TLangDispatcher::LanguageLocale(int id)
{
    switch (id) {
    case LanguagePolish:
        return QLocale(QLocale::Polish, QLocale::Poland);
    case LanguageEnglish:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case LanguageGerman:
        return QLocale(QLocale::German, QLocale::Germany);
    default:
        return QLocale::c();
    }
}

void TLangDispatcher::SetCatalogue(TFormResources *catalogue)
{
    m_catalogue = catalogue;
}

void TLangDispatcher::SetActiveLanguage(int id)
{
    if (!IsLanguageId(id))
        id = TManagerLanguages::Instance()->DefaultLanguageId;
    // DefaultLanguageId is a public field, so it is checked as well; if it is out of range too,
    // the call changes nothing.
    if (!IsLanguageId(id))
        return;
    // Before anything reacts to the change, and also for the language the dispatcher starts in.
    ApplyLocale(id);
    if (id == m_active)
        return;
    // Must come before InstallTranslators, which overwrites both pointers: the old translators
    // would stay installed with nothing left to delete them.
    RemoveTranslators();
    m_active = id;
    InstallTranslators(id);
    if (m_catalogue)
        m_catalogue->siLang1ChangeLanguage();
    emit LanguageChanged(id);
}

void TLangDispatcher::ApplyLocale(int id)
{
    // Stored on the first call only. On a later call QLocale() would give the locale set below for
    // a language, and the destructor would restore that one.
    if (!m_previousLocale)
        m_previousLocale = QLocale();
    QLocale::setDefault(LanguageLocale(id));
}

void TLangDispatcher::InstallTranslators(int id)
{
    const QString code = LangCode(id);
    auto app = std::make_unique<QTranslator>();
    // The pointer is released to the member only after both loading and installing succeed;
    // otherwise the unique_ptr deletes the translator and the member stays null.
    if (app->load(QStringLiteral(":/i18n/quarvel_%1.qm").arg(code)) && QCoreApplication::installTranslator(app.get()))
        m_appTranslator = app.release();
    // Qt's own texts (standard buttons, file dialogs) are English in the library itself.
    if (id == LanguageEnglish)
        return;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_%1").arg(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(qt.get()))
        m_qtTranslator = qt.release();
}

void TLangDispatcher::RemoveTranslators()
{
    for (QTranslator **translator : {&m_appTranslator, &m_qtTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(*translator);
            delete *translator;
            *translator = nullptr;
        }
    }
}

TdmLang::TdmLang(QObject *parent)
    : QObject(parent)
    , siLangDispatcher(new TLangDispatcher(this))
    , FormResources(new TFormResources(siLangDispatcher, this))
{
    dmLang = this;
}

TdmLang::~TdmLang()
{
    // Destroying a module that dmLang no longer points to leaves the newer one reachable.
    if (dmLang == this)
        dmLang = nullptr;
}
