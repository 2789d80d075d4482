/*
 * Presents photos as cards: the model lists the manager's Photos and appends further batches when
 * a view asks, and the delegate paints each card. The model keeps no copy, so model and delegate
 * read the same list by row number. Without a manager the delegate works on another model, taking
 * id, picture and description from that model's columns. Scaled pictures stay in a cache limited
 * by their size, so repainting does not load them again.
 */
#include "uPhotoCardModel.h"

#include "cDataSourceFiles.h"
#include "cManagerPhotoWeightingList.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Kilobytes of scaled pictures kept.
constexpr int CacheKb = 64 * 1024;

} // namespace

TPhotoCardModel::TPhotoCardModel(TManagerPhotoWeightingList *manager, QObject *parent)
    : QAbstractListModel(parent)
    , m_manager(manager)
{}

TPhotoCardModel::~TPhotoCardModel() = default;

// Photos is not changed here; the reset makes the views forget their rows and read the list anew.
void TPhotoCardModel::Reload()
{
    beginResetModel();
    endResetModel();
}

int TPhotoCardModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: cards have no children.
    return parent.isValid() ? 0 : int(m_manager->Photos.size());
}

QVariant TPhotoCardModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, or one outside the current rows, must not reach at() below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TPhotoCard &card = m_manager->Photos.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return card.WeighingNbr;
    case Qt::ToolTipRole:
    case RoleDescription:
        return card.Description;
    case RoleIdWeighting:
        return card.IdWeighting;
    case RolePhotoId:
        return card.Id;
    default:
        return {};
    }
}

// Views ask this when they need rows beyond those they have, and then call fetchMore.
bool TPhotoCardModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_manager->CanFetchMore();
}

void TPhotoCardModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_manager->CanFetchMore())
        return;
    const QList<TPhotoCard> batch = m_manager->NextBatch();
    // An empty batch would give beginInsertRows a last row before the first.
    if (batch.isEmpty()) {
        return;
    }
    const int first = int(m_manager->Photos.size());
    // The rows are announced before they are appended: with 40 cards and a batch of 20 they are 40
    // to 59.
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    m_manager->Photos.append(batch);
    endInsertRows();
}

TPhotoCardDelegate::TPhotoCardDelegate(TManagerPhotoWeightingList *manager, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_manager(manager)
    , m_cache(CacheKb)
{}

TPhotoCardDelegate::~TPhotoCardDelegate() = default;

int TPhotoCardDelegate::PictureHeight(const QFont &font) const
{
    return QFontMetrics(font).lineSpacing() * Lines;
}

QImage TPhotoCardDelegate::Picture(const QModelIndex &index, const QSize &size) const
{
    const int row = index.row();
    int photoId = 0;
    // With a manager the row is used directly as the position in Photos, so the view's model must
    // keep that order.
    if (m_manager) {
        if (row < 0 || row >= m_manager->Photos.size())
            return {};
        photoId = m_manager->Photos.at(row).Id;
    } else {
        if (!index.isValid())
            return {};
        photoId = index.siblingAtColumn(PictureColId).data(Qt::EditRole).toInt();
    }
    // The size is part of the key, so another font or card width gets its own picture. For sizes
    // below 4096 the parts do not overlap: photo 1 at 200 by 100 gives 16777216 + 819200 + 100 =
    // 17596516.
    const qint64 key = (qint64(photoId) << 24) ^ (qint64(size.width()) << 12) ^ size.height();
    if (const QImage *cached = m_cache.object(key))
        return *cached;
    const QByteArray bytes = m_manager ? m_manager->Service->LoadPicture(m_manager->Photos.at(row))
                                       : index.siblingAtColumn(PictureColPicture).data(Qt::EditRole).toByteArray();
    // Bytes that are no picture give a null image. It is cached as well, so a missing picture is
    // not loaded at every repaint.
    QImage picture = QImage::fromData(bytes);
    if (!picture.isNull())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto *kept = new QImage(picture);
    // The cost is in kilobytes, at least 1: 200 by 100 pixels of 4 bytes cost 78. The cache owns
    // kept and may delete it during the insertion, so the local picture is returned.
    m_cache.insert(key, kept, qMax(1, int(picture.sizeInBytes() / 1024)));
    return picture;
}

void TPhotoCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The painter is shared with the other items, so its pen is put back at the end.
    painter->save();
    const QRect card = option.rect.adjusted(2, 2, -2, -2);
    painter->fillRect(card, option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(option.palette.mid().color());
    painter->drawRect(card);
    const QFontMetrics metrics(option.font);
    const int line = metrics.lineSpacing();
    painter->setPen(option.palette.text().color());
    // Without a manager there is no number line. The height is then 0, and the picture below
    // starts from the top of this rectangle instead of its bottom.
    QRect text(card.left() + 4, card.top() + 2, card.width() - 8, m_manager ? line : 0);
    if (m_manager)
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    const QRect pictureRect(card.left() + 4, (m_manager ? text.bottom() : text.top()) + 2, card.width() - 8,
                            PictureHeight(option.font));
    const QImage picture = Picture(index, pictureRect.size());
    if (!picture.isNull())
        painter->drawImage(pictureRect, picture);
    // The description gets whatever height is left below the picture.
    const QRect description(card.left() + 4, pictureRect.bottom() + 2, card.width() - 8,
                            card.bottom() - pictureRect.bottom() - 2);
    const QString describing = m_manager ? index.data(TPhotoCardModel::RoleDescription).toString()
                                         : index.siblingAtColumn(PictureColDescription).data().toString();
    painter->drawText(description, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, describing);
    painter->restore();
}

// Must agree with the rows that paint draws. With a line height of 16 the card is 60 higher than
// its picture with a manager (3 * 16 + 12) and 44 without, where the number line is missing.
QSize TPhotoCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int line = QFontMetrics(option.font).lineSpacing();
    return {CardWidth, line * (m_manager ? 3 : 2) + PictureHeight(option.font) + 12};
}
