/*
 * Keeps a small XML file as an in-memory document and gives access to its values by key path. The
 * constructor parses the file, making an empty one first unless opened read-only; m_busy goes down
 * only when that succeeded, and GetNode, Save and the destructor do nothing useful while it is up.
 * Reads and writes of values find their element through GetNode, which adds missing elements in
 * writable mode, so even a read can modify the document. Changes reach the disk through Save, or
 * through the destructor when some are still pending.
 */
#include "uIniXml.h"

#include "uExceptionLog.h"
#include "uHelpFunctions.h"

#include <QDomText>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace {

constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool WriteWhole(const QString &fileName, const QByteArray &content, QString &errorText)
{
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed write
    // leaves the old settings in place.
    QSaveFile file(fileName);
    // Unbuffered, so that a failed write (a full disk) is seen here and not lost in a buffer flushed at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        errorText = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
        return false;
    }
    file.setPermissions(OwnerOnly);
    if (file.write(content) != content.size() || !file.commit()) {
        errorText = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

// Element names the file can hold: a letter or "_" first, then letters, digits, ".", "-" and "_".
bool IsElementName(const QString &name)
{
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

// Characters XML 1.0 can carry in element text.
bool IsXmlText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A character beyond 0xFFFF takes two units: D83D followed by DE00 passes and the second
        // is skipped, while either one alone is refused.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

TIniXml::TIniXml(const QString &fileName, TMode mode)
    : m_fileName(THelpFunctions::StripBlanks(fileName))
    , m_readOnly(mode == ReadOnly)
{
    if (m_readOnly && !QFileInfo::exists(m_fileName)) {
        m_errorText = QStringLiteral("%1 does not exist").arg(m_fileName);
        return;
    }
    if (!QFileInfo::exists(m_fileName)) {
        const QByteArray fresh = QByteArray(Declaration) + "<CONFIGURATION>\n</CONFIGURATION>\n";
        if (!WriteWhole(m_fileName, fresh, m_errorText))
            return;
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorText = QStringLiteral("Cannot read %1: %2").arg(m_fileName, file.errorString());
        return;
    }
    QString parseError;
    int line = 0;
    int column = 0;
    if (!m_document.setContent(file.readAll(), &parseError, &line, &column)) {
        m_errorText = QStringLiteral("%1 is no valid settings file (line %2, column %3): %4")
                          .arg(m_fileName)
                          .arg(line)
                          .arg(column)
                          .arg(parseError);
        m_document.clear();
        return;
    }
    if (m_document.documentElement().isNull()) {
        m_errorText = QStringLiteral("%1 has no root element").arg(m_fileName);
        return;
    }
    m_busy = false;
}

// A destructor cannot return a failure, so it goes to the log; a caller that needs to know has to
// call Save itself first.
TIniXml::~TIniXml()
{
    if (m_busy || !m_modified)
        return;
    QString error;
    if (!Save(&error))
        LogException(QStringLiteral("EIniXmlSave"), error, QStringLiteral("TIniXml"));
}

bool TIniXml::Save(QString *errorText)
{
    if (m_busy || m_readOnly) {
        if (errorText)
            *errorText = m_busy ? m_errorText : QStringLiteral("%1 is open for reading only").arg(m_fileName);
        return false;
    }
    // The declaration is written as a fresh file has it, whatever the loaded one looked like.
    QByteArray content = m_document.toByteArray(2);
    // The old declaration and the line breaks after it are cut off, so that the prepended one is
    // the only one.
    if (content.startsWith("<?xml")) {
        const qsizetype end = content.indexOf("?>");
        content.remove(0, end + 2);
        while (content.startsWith('\n') || content.startsWith('\r'))
            content.remove(0, 1);
    }
    content.prepend(Declaration);
    QString error;
    if (!WriteWhole(m_fileName, content, error)) {
        m_errorText = error;
        if (errorText)
            *errorText = error;
        return false;
    }
    m_modified = false;
    return true;
}

QStringList TIniXml::SplitPath(QChar delimiter, const QString &key)
{
    QStringList segments;
    const QStringList parts = key.split(delimiter);
    for (const QString &part : parts) {
        const QString segment = THelpFunctions::StripBlanks(part);
        if (!segment.isEmpty())
            segments << segment;
    }
    return segments;
}

// Walks down from the root, taking the first child that bears each segment's name. An empty key
// returns the root itself; a null element means that the object is unusable, a name is not
// allowed, or a read-only document lacks the element.
QDomElement TIniXml::GetNode(const QString &key)
{
    if (m_busy)
        return QDomElement();
    const QStringList segments = SplitPath(Delimiter, THelpFunctions::StripBlanks(key));
    // All names are checked before the walk, so a bad later segment cannot leave freshly made
    // parents behind.
    for (const QString &segment : segments)
        if (!IsElementName(segment))
            return QDomElement();
    m_busy = true;
    QDomElement current = m_document.documentElement();
    for (const QString &segment : segments) {
        QDomElement child = current.firstChildElement(segment);
        if (child.isNull() && m_readOnly) {
            m_busy = false;
            return QDomElement();
        }
        if (child.isNull()) {
            child = m_document.createElement(segment);
            current.appendChild(child);
            m_modified = true;
        }
        current = child;
    }
    m_busy = false;
    return current;
}

bool TIniXml::ElementText(const QDomElement &element, QString &text)
{
    if (element.isNull())
        return false;
    const QDomNodeList children = element.childNodes();
    // Only a single text node counts as a value; an empty element, one with child elements or one
    // that mixes text with a comment has none and reads as empty.
    if (children.count() != 1 || !children.at(0).isText())
        return false;
    text = children.at(0).toText().data();
    return true;
}

QString TIniXml::ReadString(const QString &key)
{
    QString text;
    if (!ElementText(GetNode(key), text))
        return QString();
    return THelpFunctions::StripBlanks(text);
}

// Text that is not wholly a decimal int, such as 12a, an empty value or a number out of range,
// gives the default.
int TIniXml::ReadInteger(const QString &key, int defaultValue)
{
    bool ok = false;
    const int value = ReadString(key).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniXml::ReadBool(const QString &key)
{
    // A stored 2 counts as true, while -1 and the word true give false, since the word is no
    // number.
    return ReadInteger(key, 0) > 0;
}

double TIniXml::ReadFloat(const QString &key)
{
    QString text = ReadString(key);
    // 1,5 reads as 1.5 whatever the system locale; 1.234,5 becomes 1.234.5, which fails and gives
    // 0.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0.0;
}

bool TIniXml::WriteString(const QString &key, const QString &value)
{
    if (m_readOnly || !IsXmlText(value))
        return false;
    QDomElement element = GetNode(key);
    // An element with child elements is a section, not a value; writing text into it would wipe
    // them out.
    if (element.isNull() || !element.firstChildElement().isNull())
        return false;
    QString current;
    // An equal value leaves the document as it is, so it causes no save by itself.
    if (ElementText(element, current) && current == value)
        return true;
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    if (!value.isEmpty())
        element.appendChild(m_document.createTextNode(value));
    m_modified = true;
    return true;
}

bool TIniXml::WriteInteger(const QString &key, int value)
{
    return WriteString(key, QString::number(value));
}

bool TIniXml::WriteBool(const QString &key, bool value)
{
    return WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniXml::WriteFloat(const QString &key, double value)
{
    // The shortest form that reads back as the same double: 0.1 is stored as 0.1.
    return WriteString(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}
