/*
 * Loads the message texts from JSON into a hash with one slot per language, then copies those of
 * the dispatcher's language through the pointers in MessageKeyTable. Both a new catalogue and a
 * language switch end in UpdateStrings, the one place that fills the variables.
 */
#include "uFrmResource.h"

#include "dmLang.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

TFormResources::TFormResources(TLangDispatcher *dispatcher, QObject *parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
{
    // Through this registration SetActiveLanguage calls siLang1ChangeLanguage directly, ahead of
    // its signal.
    if (dispatcher)
        dispatcher->SetCatalogue(this);
    LoadCatalogue(BuiltInCatalogueFile());
}

TFormResources::~TFormResources() = default;

bool TFormResources::LoadCatalogue(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        return false;
    }
    // Filled aside and moved into m_texts as a whole, so the new file replaces the old texts
    // rather than merging with them: a key it lacks is gone afterwards.
    QHash<QString, std::array<QString, 3>> texts;
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        // Ids start at 1 and slots at 0, so English, id 2, goes to slot 1. A value that is not an
        // object, or a missing language, leaves empty texts.
        std::array<QString, 3> &row = texts[it.key()];
        for (int id = LanguagePolish; id <= LanguageGerman; ++id)
            row[id - 1] = entry.value(TLangDispatcher::LangCode(id)).toString();
    }
    m_texts = std::move(texts);
    UpdateStrings();
    return true;
}

int TFormResources::LanguageId() const
{
    return m_dispatcher ? m_dispatcher->ActiveLanguage() : int(LanguagePolish);
}

QString TFormResources::Text(const QString &key, int languageId) const
{
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return {};
    // The range check has to come first, since at() throws for a slot outside 0 to 2. An id such
    // as 0 gets the Polish text.
    if (TLangDispatcher::IsLanguageId(languageId) && !it->at(languageId - 1).isEmpty())
        return it->at(languageId - 1);
    return it->at(LanguagePolish - 1);
}

void TFormResources::UpdateStrings()
{
    const int languageId = LanguageId();
    for (const TMessageKeyEntry &entry : MessageKeyTable)
        *entry.Text = Text(QString::fromLatin1(entry.Key), languageId);
}

void TFormResources::siLang1ChangeLanguage()
{
    UpdateStrings();
}

void FinalizeMessageCatalogue()
{
    // The variables are globals that outlive the catalogue object; a later UpdateStrings would
    // fill them again.
    for (const TMessageKeyEntry &entry : MessageKeyTable)
        entry.Text->clear();
}
