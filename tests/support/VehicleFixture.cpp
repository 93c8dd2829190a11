/*
 * Inserts the rows vehicle tests start from (vehicles, drivers, owners, uses and accidents)
 * through Schema::insertRow on the caller's connection, and writes small one-colour JPEG files.
 * open() opens the process database on c and also saves the placeholder picture under the name
 * PictureFolder gives it. Each date is written twice: once as the Thai text given, and once as the
 * QDate parsed from it.
 */
#include "VehicleFixture.h"

#include "data/AppSettings.h"
#include "data/DrawnPictures.h"
#include "core/ThaiDate.h"
#include "data/Schema.h"
#include "vehicles/PictureFolder.h"

#include <QDir>
#include <QImage>

namespace VehicleFixture {

namespace {
// The twin without the date message: fixtures may hold incomplete dates on purpose.
QDate twin(const QString &date)
{
    // A date that does not parse gives zeroDate() instead of an error, so fixtures can still
    // insert rows that hold partial dates.
    return thaidate::parseThaiDate(date).value_or(zeroDate());
}
} // namespace

void open(Connection &c)
{
    c.openProcessDatabase();
    DrawnPictures::placeholder().save(PictureFolder::folder() + PictureFolder::placeholderName, "JPG");
}

void vehicle(Connection &c, const QString &code, const QString &name, const QVariantMap &more)
{
    // The code and name are inserted after copying more, so they replace any PRO_NO or PRO_NAME
    // that more also carries.
    QVariantMap row = more;
    row.insert(QStringLiteral("PRO_NO"), code);
    row.insert(QStringLiteral("PRO_NAME"), name);
    Schema::insertRow(c, QStringLiteral("project"), row);
}

void driver(Connection &c, const QString &code, const QString &name)
{
    Schema::insertRow(c, QStringLiteral("person"),
                      {{QStringLiteral("PER_NO"), code}, {QStringLiteral("PER_NAME"), name}});
}

void owner(Connection &c, const QString &code, const QString &name)
{
    Schema::insertRow(c, QStringLiteral("customer"),
                      {{QStringLiteral("CUST_NO"), code},
                       {QStringLiteral("CUST_NAME"), name},
                       {QStringLiteral("CUST_ADD1"), QStringLiteral("1 ถนนราชดำเนิน")},
                       {QStringLiteral("CUST_TEL"), QStringLiteral("02-123-4567")}});
}

void use(Connection &c, const QString &proNo, const QString &date, const QString &perNo,
         const QString &purpose)
{
    Schema::insertRow(c, QStringLiteral("use"),
                      {{QStringLiteral("PRO_NO"), proNo},
                       {QStringLiteral("USE_DATE"), date},
                       {QStringLiteral("EUSE_DATE"), twin(date)},
                       {QStringLiteral("PER_NO"), perNo},
                       {QStringLiteral("USE_FOR"), purpose},
                       // No window writes it: it stays without a value.
                       {QStringLiteral("METER_COUNT"), QVariant()}});
}

void accident(Connection &c, const QString &proNo, const QString &date, const QVariant &perNo,
              const QString &what)
{
    QVariantMap row{{QStringLiteral("ACC_PRO"), proNo},
                    {QStringLiteral("ACC_DATE"), date},
                    {QStringLiteral("EACC_DATE"), twin(date)},
                    {QStringLiteral("ACC_NAME"), what}};
    // perNo is a QVariant, so a test can pass one with no value to leave the accident without a
    // driver.
    row.insert(QStringLiteral("ACC_PER"), perNo);
    Schema::insertRow(c, QStringLiteral("accident"), row);
}

void picture(const QString &fileName, Qt::GlobalColor colour)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    // A relative name is placed in PictureFolder::folder(); an absolute path is used as given.
    const QString path = QDir::isAbsolutePath(fileName) ? fileName : PictureFolder::folder() + fileName;
    img.save(path, "JPG");
}

int count(Connection &c, const QString &sqlCount, const SqlParams &p)
{
    // The query's single value as an int; QVariant::toInt gives 0 for anything that is not a
    // number.
    return c.scalar(sqlCount, p).toInt();
}

} // namespace VehicleFixture
