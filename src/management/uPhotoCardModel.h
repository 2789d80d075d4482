#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QStyledItemDelegate>

class TManagerPhotoWeightingList;

// The photo cards of the weighings list: one row per photo the manager has read, more as the view scrolls.
class TPhotoCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum TRole
    {
        RoleIdWeighting = Qt::UserRole + 1,
        RoleDescription,
        RolePhotoId,
    };

    explicit TPhotoCardModel(TManagerPhotoWeightingList *manager, QObject *parent = nullptr);
    ~TPhotoCardModel() override;

    // Tells the views that the manager's cards were read anew.
    void Reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    TManagerPhotoWeightingList *m_manager;
};

// Paints a card: the weighing number, the picture stretched to the card's width and Lines text lines high, and the
// description. A picture is read and scaled when its card is first painted and kept in a bounded cache.
//
// Without a manager the cards show the rows of a picture source (TDataSourcePictures, the view showing its picture
// column): the stored picture and the row's description, no number line.
class TPhotoCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TPhotoCardDelegate(TManagerPhotoWeightingList *manager, QObject *parent = nullptr);
    ~TPhotoCardDelegate() override;

    // The picture's height in text lines (3 to 26) and the card's width in pixels (140 to 500).
    int Lines = 5;
    int CardWidth = 200;
    int PictureHeight(const QFont &font) const;
    // The scaled picture of a row's card; null when it has none. Reads it on first use.
    QImage Picture(const QModelIndex &index, const QSize &size) const;
    int CachedPictures() const { return m_cache.count(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TManagerPhotoWeightingList *m_manager;
    mutable QCache<qint64, QImage> m_cache;
};
