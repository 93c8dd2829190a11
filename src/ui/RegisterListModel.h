#pragma once

#include <QSet>
#include <QSqlQueryModel>

// The list of a register window: the rows of its list query, with the columns that the window
// asks for centred.
class RegisterListModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;

    void setCentred(const QSet<int> &columns) { m_centred = columns; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::TextAlignmentRole && m_centred.contains(index.column()))
            return int(Qt::AlignCenter);
        return QSqlQueryModel::data(index, role);
    }

private:
    QSet<int> m_centred;
};
