/*
 * Shows a SQL query's rows read-only. Each masked column's values are turned into text by
 * formatNumber with that column's mask and right-aligned, and the chosen columns are centred.
 * setMask and setCentred add to this look, clearLook drops all of it, and other roles pass through
 * unchanged.
 */
#pragma once

#include "core/NumberFormat.h"

#include <QHash>
#include <QSet>
#include <QSqlQueryModel>

// A read-only list whose number columns are shown through a number mask ("##,###,##0.00") and
// set to the right, and whose chosen columns are centred.
class MaskedListModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;

    void setMask(int column, const QString &mask) { m_masks.insert(column, mask); }
    void setCentred(int column) { m_centred.insert(column); }
    void clearLook()
    {
        m_masks.clear();
        m_centred.clear();
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Centring is checked first, so a column that is both centred and masked is centred.
        if (role == Qt::TextAlignmentRole) {
            if (m_centred.contains(index.column()))
                return int(Qt::AlignCenter);
            if (m_masks.contains(index.column()))
                return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role == Qt::DisplayRole && m_masks.contains(index.column())) {
            const QVariant v = QSqlQueryModel::data(index, role);
            // A null value stays empty instead of being formatted as zero.
            return v.isNull() ? QVariant() : QVariant(formatNumber(v.toDouble(), m_masks.value(index.column())));
        }
        return QSqlQueryModel::data(index, role);
    }

private:
    QHash<int, QString> m_masks;
    QSet<int> m_centred;
};
