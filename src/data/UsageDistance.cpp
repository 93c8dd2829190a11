#include "data/UsageDistance.h"

#include "data/Connection.h"
#include "data/DbError.h"

#include <QSqlQuery>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace UsageDistance {

QString isNumberTextSql(const Connection &c, const QString &column)
{
    if (c.isServer())
        return QStringLiteral("(trim(%1) ~ '^[0-9]+([.][0-9]*)?$')").arg(column);
    return QStringLiteral("(trim(%1) glob '[0-9]*' and trim(%1) not glob '*[^0-9.]*' and trim(%1) not glob '*.*.*')")
        .arg(column);
}

QString numberSql(const QString &column)
{
    return QStringLiteral("cast(trim(%1) as double precision)").arg(column);
}

namespace {
// The inner case keeps the conversion away from text that is no number: the server refuses it,
// and neither engine promises to test the conditions of an "and" in order.
QString guarded(const Connection &c, const QString &whenNumbers, const QString &otherwise)
{
    const QString beg = QStringLiteral("meter_beg");
    const QString end = QStringLiteral("meter_end");
    return QStringLiteral("(case when %1 and %2 then %3 else %4 end)")
        .arg(isNumberTextSql(c, beg), isNumberTextSql(c, end),
             QString(whenNumbers).replace(QLatin1String("{beg}"), numberSql(beg))
                 .replace(QLatin1String("{end}"), numberSql(end)),
             otherwise);
}
} // namespace

QString distanceSql(const Connection &c)
{
    return guarded(c, QStringLiteral("case when {end} >= {beg} then {end} - {beg} end"), QStringLiteral("null"));
}

QString problemSql(const Connection &c)
{
    return guarded(c, QStringLiteral("case when {end} < {beg} then 2 else 0 end"), QStringLiteral("1"));
}

std::optional<double> plainNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Digits first, then digits and at most one point.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int points = 0;
    quint64 whole = 0; // the value read so far, for whole kilometres (nearly every reading)
    for (const char ch : text) {
        if (ch == '.')
            ++points;
        else if (ch < '0' || ch > '9')
            return std::nullopt;
        else
            whole = whole * 10 + quint64(ch - '0');
    }
    if (points > 1)
        return std::nullopt;
    // Up to fifteen digits a double holds the whole number exactly: what from_chars gives.
    if (points == 0 && text.size() <= 15)
        return double(whole);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value); // "12." is 12, as the engines cast it
    return value;
}

std::optional<double> distance(std::string_view begin, std::string_view end)
{
    const auto b = plainNumber(begin), e = plainNumber(end);
    if (!b || !e || *e < *b)
        return std::nullopt;
    return *e - *b;
}

namespace {
SqlParams range(const QDate &from, const QDate &to)
{
    return {{QStringLiteral("mbegin"), from}, {QStringLiteral("mend"), to}};
}

// The server groups both logs month by month in one statement.
FuelEconomy::MonthTable groupedMonths(Connection &c, const QDate &from, const QDate &to)
{
    const auto monthKey = [](const QString &dateText) {
        return QStringLiteral("substr(%1, 7, 4) || substr(%1, 4, 2)").arg(dateText);
    };
    const QString sql = Connection::lines({
        QStringLiteral(" select pro_no, month_key, "),
        QStringLiteral("   ") + Connection::roundedSql(QStringLiteral("sum(distance)")) + QStringLiteral(" as distance, "),
        QStringLiteral("   ") + Connection::roundedSql(QStringLiteral("sum(litres)")) + QStringLiteral(" as litres "),
        QStringLiteral(" from ( "),
        QStringLiteral("   select pro_no, ") + monthKey(QStringLiteral("use_date")) + QStringLiteral(" as month_key, "),
        QStringLiteral("     ") + distanceSql(c) + QStringLiteral(" as distance, 0 as litres "),
        QStringLiteral("   from use where euse_date between :mbegin and :mend "),
        QStringLiteral("   union all "),
        QStringLiteral("   select pro_no, ") + monthKey(QStringLiteral("fuel_date")) + QStringLiteral(", "),
        QStringLiteral("     0, coalesce(fuel_count, 0) "),
        QStringLiteral("   from fuel where efuel_date between :mbegin and :mend "),
        QStringLiteral(" ) m "),
        QStringLiteral(" group by pro_no, month_key "),
        QStringLiteral(" order by pro_no, month_key "),
    });
    QSqlQuery q = c.exec(sql, range(from, to));
    FuelEconomy::MonthTable out;
    while (q.next()) {
        const QString vehicle = Connection::readValue(q.value(0)).toString();
        if (out.vehicles.isEmpty() || out.vehicles.last() != vehicle)
            out.vehicles << vehicle;
        const QString key = q.value(1).toString();
        out.months.push_back({int(out.vehicles.size()) - 1, FuelEconomy::monthIndex(key.left(4).toInt(), key.mid(4, 2).toInt()),
                              q.value(2).toDouble(), q.value(3).toDouble()});
    }
    return out;
}

// One statement of the file's engine, stepped through its own interface.
class Scan
{
public:
    Scan(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fail();
    }
    // A statement of two parameters, the first and last day.
    Scan(sqlite3 *db, const char *sql, const QDate &from, const QDate &to) : Scan(db, sql)
    {
        // Date twins are kept as ISO text, as the driver binds a date.
        const QByteArray f = from.toString(Qt::ISODate).toLatin1(), t = to.toString(Qt::ISODate).toLatin1();
        sqlite3_bind_text(m_st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_st, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    ~Scan() { sqlite3_finalize(m_st); }
    Scan(const Scan &) = delete;
    Scan &operator=(const Scan &) = delete;

    bool next()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    std::string_view text(int column) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, column));
        return p ? std::string_view(p, size_t(sqlite3_column_bytes(m_st, column))) : std::string_view();
    }
    double number(int column) const { return sqlite3_column_double(m_st, column); }

private:
    [[noreturn]] void fail()
    {
        throw DbError(DbError::kindOfCode(QString::number(sqlite3_extended_errcode(m_db))),
                      QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
};

// The month index of a dd/mm/yyyy text (Buddhist era), as the statement's substr() takes it.
int monthOf(std::string_view date)
{
    const auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n && i < date.size() && date[i] >= '0' && date[i] <= '9'; ++i)
            v = v * 10 + (date[i] - '0');
        return v;
    };
    return FuelEconomy::monthIndex(number(6, 4), number(3, 2));
}

// Vehicle codes to their numbers, looked up once per record: codes of up to 16 bytes (all
// the register's) sit in the table itself, so a lookup touches one slot, not a chain of nodes.
class CodeIndex
{
public:
    // The code's number, given it the next number when new.
    int find(std::string_view code)
    {
        if (code.size() > 16) {
            const auto [it, added] = m_long.try_emplace(std::string(code), m_count);
            m_count += added;
            return it->second;
        }
        Slot key;
        std::memcpy(key.bytes, code.data(), code.size());
        key.size = quint8(code.size());
        if (2 * (m_used + 1) > m_slots.size())
            grow();
        for (size_t i = hash(key) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot &s = m_slots[i];
            if (s.number < 0) {
                key.number = m_count++;
                s = key;
                ++m_used;
                return s.number;
            }
            if (s.size == key.size && std::memcmp(s.bytes, key.bytes, sizeof key.bytes) == 0)
                return s.number;
        }
    }

private:
    struct Slot
    {
        char bytes[16] = {};
        quint8 size = 0;
        int number = -1;
    };
    static size_t hash(const Slot &s)
    {
        quint64 a, b;
        std::memcpy(&a, s.bytes, 8);
        std::memcpy(&b, s.bytes + 8, 8);
        const quint64 h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ s.size) * 0xBF58476D1CE4E5B9ull;
        return size_t(h ^ (h >> 31));
    }
    void grow()
    {
        std::vector<Slot> old(qMax<size_t>(1024, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot &s : old) {
            if (s.number < 0)
                continue;
            size_t i = hash(s) & (m_slots.size() - 1);
            while (m_slots[i].number >= 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
    std::unordered_map<std::string, int> m_long;
    int m_count = 0;
};

double rounded(double v)
{
    return std::round(v * 10000) / 10000;
}

// On the file, grouping a million records means sorting them, and testing the readings with
// the engine's patterns is slower still: one plain pass over each log, summed here by vehicle
// month, gives the same figures in a fraction of the time.
FuelEconomy::MonthTable summedMonths(Connection &c, const QDate &from, const QDate &to)
{
    struct Sum
    {
        double distance = 0;
        double litres = 0;
    };
    // The sums of the range's months in one array, month by month and within a month vehicle
    // by vehicle: the logs come roughly in date order, so the sums being added to lie together
    // instead of a vehicle's length apart. A month outside the range (a date text that
    // disagrees with its twin) is kept aside.
    const int firstMonth = FuelEconomy::monthIndex(from.year() + 543, from.month());
    const int span = qMax(0, FuelEconomy::monthIndex(to.year() + 543, to.month()) - firstMonth + 1);
    sqlite3 *db = c.sqliteHandle();
    std::vector<std::string> codes;
    CodeIndex vehicleIndex;
    size_t room = 0; // vehicles a month has room for: those of the register, more when needed
    std::vector<Sum> sums;  // month of the range * room + vehicle
    std::vector<char> seen; // the same: whether any record fell in the month
    const auto makeRoom = [&](size_t vehicles) {
        std::vector<Sum> movedSums(size_t(span) * vehicles);
        std::vector<char> movedSeen(movedSums.size());
        for (size_t m = 0; m < size_t(span); ++m) {
            std::copy_n(sums.begin() + std::ptrdiff_t(m * room), room, movedSums.begin() + std::ptrdiff_t(m * vehicles));
            std::copy_n(seen.begin() + std::ptrdiff_t(m * room), room, movedSeen.begin() + std::ptrdiff_t(m * vehicles));
        }
        sums.swap(movedSums);
        seen.swap(movedSeen);
        room = vehicles;
    };
    {
        Scan count(db, "select count(*) from project");
        if (count.next())
            makeRoom(size_t(qMax(0.0, count.number(0))));
    }
    std::map<std::pair<int, int>, Sum> aside;
    const auto sumOf = [&](std::string_view code, int month) -> Sum & {
        const int vehicle = vehicleIndex.find(code);
        if (vehicle == int(codes.size())) {
            codes.emplace_back(code);
            if (codes.size() > room)
                makeRoom(qMax<size_t>(64, room * 2));
        }
        const int at = month - firstMonth;
        if (at >= 0 && at < span) {
            const size_t i = size_t(at) * room + size_t(vehicle);
            seen[i] = true;
            return sums[i];
        }
        return aside[{vehicle, month}];
    };

    // The whole table in stored order: for a range of years faster than the date index, whose
    // rows would be fetched one by one, and never slower than a plain read. The date twin is
    // compared without its column's affinity, which would otherwise try the bounds as numbers
    // on every record; dates in ISO text never are numbers, so the same records pass.
    {
        Scan use(db, "select pro_no, use_date, meter_beg, meter_end from use not indexed where +euse_date between ?1 and ?2",
                 from, to);
        while (use.next()) {
            Sum &s = sumOf(use.text(0), monthOf(use.text(1)));
            if (const auto d = distance(use.text(2), use.text(3)))
                s.distance += *d;
        }
    }
    {
        // A missing count reads as 0.
        Scan fuel(db, "select pro_no, fuel_date, fuel_count from fuel not indexed where +efuel_date between ?1 and ?2",
                  from, to);
        while (fuel.next())
            sumOf(fuel.text(0), monthOf(fuel.text(1))).litres += fuel.number(2);
    }

    // By code as the engine orders text (bytes), then month.
    std::vector<int> order(codes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return codes[size_t(a)] < codes[size_t(b)]; });
    FuelEconomy::MonthTable out;
    out.months.reserve(size_t(std::count(seen.begin(), seen.end(), true)) + aside.size());
    const auto add = [&out](int month, const Sum &s) {
        out.months.push_back({int(out.vehicles.size()) - 1, month, rounded(s.distance), rounded(s.litres)});
    };
    for (const int v : order) {
        out.vehicles << QString::fromStdString(codes[size_t(v)]);
        auto extra = aside.lower_bound({v, std::numeric_limits<int>::min()});
        const auto addAsideBefore = [&](int month) {
            for (; extra != aside.end() && extra->first.first == v && extra->first.second < month; ++extra)
                add(extra->first.second, extra->second);
        };
        for (int at = 0; at < span; ++at) {
            const size_t i = size_t(at) * room + size_t(v);
            if (!seen[i])
                continue;
            addAsideBefore(firstMonth + at);
            add(firstMonth + at, sums[i]);
        }
        addAsideBefore(std::numeric_limits<int>::max());
    }
    return out;
}
} // namespace

FuelEconomy::MonthTable vehicleMonths(Connection &c, const QDate &from, const QDate &to)
{
    return c.isServer() ? groupedMonths(c, from, to) : summedMonths(c, from, to);
}

} // namespace UsageDistance
