/*
 * Reads the settings row, the establishment row and the logo picture once for a print into an
 * Establishment. From that value the other functions derive the clamped page offsets, whether the
 * paper is a pre-printed form, whether the logo prints, and the heading's text lines. Sheet adds
 * captions, frames and lines only when fixed items are printed, but always adds data texts.
 * addHeading stacks the logo, the name, address, contact and optional tax-id lines and then the
 * title, and returns the height it used so the caller can place the next items below it.
 */
#include "report/PrintedDocument.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "report/ReportText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

using namespace Report;

namespace PrintedDocument {

namespace {

// The first row of the query, or an empty ReportRow when the table has none, so an empty table
// still gives an Establishment.
ReportRow firstRow(Connection &c, const QString &sql)
{
    const ReportRows rows = rowsFromRecords(c.rows(sql));
    return rows.isEmpty() ? ReportRow() : rows.first();
}

// Trimmed so that a stored "1 " compares equal to "1" in onForm and a value of blanks counts as
// empty in logoPrinted.
QString setting(const Establishment &e, const char *column)
{
    return e.settings.text(QString::fromLatin1(column)).trimmed();
}

} // namespace

Establishment read(Connection &c, const QString &folderIn)
{
    Establishment e;
    e.settings = firstRow(c, QStringLiteral("select * from sevrsys "));
    e.office = firstRow(c, QStringLiteral("select * from norimsys "));
    // With no folder given and no database folder set, the logo is not looked for at all.
    const QString folder = folderIn.isEmpty() ? AppSettings::databaseFolder() : folderIn;
    const QString logo = QDir(folder).filePath(QStringLiteral("logo.bmp"));
    // A missing or unreadable picture leaves the logo out; the document still prints.
    if (!folder.isEmpty() && QFileInfo::exists(logo))
        e.logo.load(logo);
    return e;
}

double clampOffset(double mm)
{
    // Written as !(mm >= 0) so that negative values and NaN both fail. For example, -3 gives 0, 25
    // gives 20 and 12.5 stays 12.5.
    if (!(mm >= 0)) // NaN as well
        return 0;
    return std::min(mm, maxOffsetMm);
}

PageSetup page(const Establishment &e, PageSize size)
{
    // Both stored offsets go through clampOffset before they reach the page setup, in the order
    // top, then left.
    return PageSetup::fromSettings(size, clampOffset(e.settings.number(QStringLiteral("PRN_TOP"))),
                                   clampOffset(e.settings.number(QStringLiteral("PRN_LEFT"))));
}

bool onForm(const Establishment &e)
{
    return setting(e, "BLANK") == QLatin1String("1");
}

bool logoPrinted(const Establishment &e)
{
    const QString v = setting(e, "LOGO");
    // Any LOGO value other than empty or "0" turns the logo on, such as "1" or "Y". It still
    // prints only when logo.bmp loaded into a non-null picture.
    return !v.isEmpty() && v != QLatin1String("0") && !e.logo.isNull();
}

QString kindDigit(const QString &number)
{
    // The character at index 4. A number of four characters or fewer gives an empty string.
    return number.mid(4, 1);
}

QString trimmed(const ReportRow &r, const char *column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// For the parts "A", "", "C" and "10100", twoBlanks gives "A    C  10100", because the empty part
// keeps its blanks on both sides. Otherwise the result is " A C 10100", with a leading blank.
QString addressLine(const ReportRow &office, bool twoBlanks)
{
    const QStringList parts{trimmed(office, "OF_ADD1"), trimmed(office, "OF_ADD2"), trimmed(office, "OF_ADD4"),
                            trimmed(office, "OF_ZIP")};
    if (twoBlanks)
        return parts.join(QStringLiteral("  "));
    QString out;
    for (const QString &p : parts)
        if (!p.isEmpty())
            out += QLatin1Char(' ') + p;
    return out;
}

// leadingBlank affects only the telephone. With no telephone, the result begins " Fax. " or "
// Email : " and keeps that leading blank either way.
QString contactLine(const ReportRow &office, bool leadingBlank)
{
    QString out;
    const QString tel = trimmed(office, "OF_TEL"), fax = trimmed(office, "OF_FAX"), mail = trimmed(office, "OF_EMAIL");
    if (!tel.isEmpty())
        out += (leadingBlank ? QStringLiteral(" Tel. ") : QStringLiteral("Tel. ")) + tel;
    if (!fax.isEmpty())
        out += QStringLiteral(" Fax. ") + fax;
    if (!mail.isEmpty())
        out += QStringLiteral(" Email : ") + mail;
    return out;
}

QString taxIdLine(const ReportRow &office)
{
    const QString id = trimmed(office, "OF_TAXID");
    return id.isEmpty() ? QString() : QStringLiteral("เลขประจำตัวผู้เสียภาษี  ") + id;
}

QString numberText(const QString &number)
{
    // For example, "25670100001" prints as "2567-0-100001".
    if (number.size() != 11)
        return number;
    return number.left(4) + QLatin1Char('-') + number.mid(4, 1) + QLatin1Char('-') + number.mid(5);
}

QString amountWords(double amount)
{
    // Only a figure that is no number at all (a broken stored amount) has no words; the page
    // still prints, saying so, rather than the print stopping.
    if (!std::isfinite(amount))
        return QStringLiteral("<จำนวนเงินไม่ถูกต้อง>");
    // The amount is first formatted with exactly two decimals and no grouping, and that text is
    // what BahtText turns into words. Infinite amounts take the branch above as well.
    return QLatin1Char('<') + BahtText(formatNumber(amount, QStringLiteral("########0.00"))) + QLatin1Char('>');
}

double columnWidth(const QString &sample, double points, bool bold)
{
    // Rounded up to whole millimetres. For example, a sample 20.2 mm wide gives 20.2 + 3.5 = 23.7,
    // so 24.
    return std::ceil(Text::widthMm(sample, points, bold) + 3.5);
}

void Sheet::caption(Band &band, const QRectF &mm, const QString &text, double points) const
{
    if (!m_fixed)
        return;
    Item i = Item::label(mm, text).named(QStringLiteral("caption"));
    // A size of 0 or below keeps the label's default size.
    if (points > 0)
        i.sized(points);
    band.add(i);
}

void Sheet::frame(Band &band, const QRectF &mm) const
{
    if (m_fixed)
        band.add(Item::frame(mm).named(QStringLiteral("frame")));
}

void Sheet::line(Band &band, double x1, double y1, double x2, double y2) const
{
    if (m_fixed)
        band.add(Item::line(x1, y1, x2, y2).named(QStringLiteral("frame")));
}

Item &Sheet::text(Band &band, const QRectF &mm, const QString &text, const QString &name)
{
    band.add(Item::label(mm, text).named(name));
    // The item just added, so the caller can go on setting it (size, alignment) in place.
    return band.items.last();
}

// With a logo in the full size, text starts at x = 30 and is 145 wide on a 175 mm heading. Name 8,
// address 5.5 and contact 5.5 give y = 19, which is raised to the logo's 22, plus 1, so 23. The
// title is 9 high, so the function returns 33.
double addHeading(Band &band, const Establishment &e, const HeadingStyle &s)
{
    const bool logo = logoPrinted(e);
    const double logoWidth = s.compact ? 24 : 30;
    const double logoHeight = s.compact ? 16 : 22;
    if (logo)
        band.add(Item::picture({0, 0, logoWidth - 3, logoHeight}, e.logo).named(QStringLiteral("logo")));
    const double x = logo ? logoWidth : 0;
    const double w = s.width - x;
    const double big = s.compact ? 13 : 16, small = s.compact ? 9 : 11;
    double y = 0;
    // A long name or address breaks into lines and pushes the rest of the heading down.
    auto add = [&](const QString &name, const QString &text, double points, bool bold) {
        // Each line is one line high: points * 0.5 mm, for example 8 mm for the 16-point name.
        band.add(Item::label({x, y, w, points * 0.5}, text).named(name).sized(points).bold(bold).wrapped());
        y += points * 0.5;
    };
    add(QStringLiteral("name"), trimmed(e.office, "OF_NAME"), big, true);
    add(QStringLiteral("address"), addressLine(e.office, s.twoBlanks), small, false);
    add(QStringLiteral("contact"), contactLine(e.office, s.contactLead), small, false);
    if (s.taxId)
        add(QStringLiteral("taxId"), taxIdLine(e.office), small, false);
    y = std::max(y, logo ? logoHeight : 0.0) + 1;
    // The title is centred on the page, or on what is right of the logo.
    const double tx = s.titleBesideLogo ? x : 0;
    const double th = s.compact ? 7 : 9;
    band.add(Item::label({tx, y, s.width - tx, th}, s.title)
                 .named(QStringLiteral("title"))
                 .centred()
                 .sized(s.compact ? 14 : 18)
                 .bold());
    return y + th + 1;
}

} // namespace PrintedDocument
