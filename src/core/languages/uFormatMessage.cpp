/*
 * Fills the placeholders in one pass from left to right. Arguments go straight into the result and
 * are not scanned again: "%d of %s" with 3 and "a%d" gives "3 of a%d".
 */
#include "uFormatMessage.h"

namespace {

QString IntegerText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        // A bool comes out as 1 or 0, where its toString would give "true" or "false".
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // The cast cuts the fraction, so 3.9 gives 3; toLongLong on the variant would round it to
        // 4.
        return QString::number(static_cast<qlonglong>(value.toDouble()));
    default:
        return value.toString();
    }
}

} // namespace

QString FormatMessage(const QString &text, const QVariantList &args)
{
    QString result;
    result.reserve(text.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A "%" at the very end is copied, which also keeps the read at i + 1 inside the text.
        if (c != u'%' || i + 1 >= text.size()) {
            result.append(c);
            continue;
        }
        const QChar code = text.at(i + 1);
        if (code == u'%') {
            result.append(u'%');
            ++i;
        } else if (code == u's' || code == u'd') {
            if (next < args.size()) {
                const QVariant &arg = args.at(next);
                result.append(code == u's' ? arg.toString() : IntegerText(arg));
            }
            ++next;
            ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}
