#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QString>

// The event list of the automatic station, newest first: each entry has a kind (its image), a text and the time it
// was added. Once the list holds more than MaxEntries, the next entry first empties it and leaves one dotted line
// without an image, so an unattended station never grows it without end.
class TAutomatEventModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Kinds of entries: 0 an error, 1 and 2 notices, 3 a success; NoImage for the dotted line.
    static constexpr int KindError = 0;
    static constexpr int KindSuccess = 3;
    static constexpr int NoImage = -1;
    static constexpr int MaxEntries = 500;
    // The time of an entry (a QDateTime; invalid for the dotted line) and its kind.
    static constexpr int DateRole = Qt::UserRole + 1;
    static constexpr int KindRole = Qt::UserRole + 2;

    explicit TAutomatEventModel(QObject *parent = nullptr);
    ~TAutomatEventModel() override;

    static QString DottedLine();

    // The images by kind, 0 to 3.
    void SetImages(const QList<QIcon> &images) { m_images = images; }
    void Add(int kind, const QString &text, const QDateTime &when);
    void Clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct TEntry
    {
        int Kind = NoImage;
        QString Text;
        QDateTime When;
    };
    QList<TEntry> m_entries;
    QList<QIcon> m_images;
};
