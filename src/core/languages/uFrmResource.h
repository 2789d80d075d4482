#pragma once

#include "uMessageKeys.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class TLangDispatcher;

// The message catalogue: the Polish, English and German text of every message key. UpdateStrings copies the text of
// the active language into each key's global variable (uMessageKeys.h); a text that is empty in the active language
// is taken from Polish, and is empty when Polish has none either.
class TFormResources : public QObject
{
    Q_OBJECT
public:
    // Loads the built-in catalogue and fills the variables in the dispatcher's language (Polish without one).
    explicit TFormResources(TLangDispatcher *dispatcher = nullptr, QObject *parent = nullptr);
    ~TFormResources() override;

    static QString BuiltInCatalogueFile() { return QStringLiteral(":/lang/messages.json"); }

    // Replaces the texts by those of a catalogue file (UTF-8 JSON: one object per key with "pl", "en" and "de")
    // and refills the variables. A file that cannot be read or parsed changes nothing and gives false with the
    // reason in error.
    bool LoadCatalogue(const QString &fileName, QString *error = nullptr);

    void UpdateStrings();
    // The text of one key in a language (1 Polish, 2 English, 3 German), with the fallback to Polish.
    QString Text(const QString &key, int languageId) const;
    int LanguageId() const;

public slots:
    // The dispatcher switched the language.
    void siLang1ChangeLanguage();

private:
    QPointer<TLangDispatcher> m_dispatcher;
    QHash<QString, std::array<QString, 3>> m_texts;
};

// Empties every key's variable; the program calls it when it ends.
void FinalizeMessageCatalogue();
