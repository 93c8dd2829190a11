/*
 * Builds one full register description from a Texts bundle, so one window class serves any table
 * whose columns share a prefix. Every column, parameter and SQL line is derived from t.prefix and
 * t.table by the three lambdas. The constructor passes the result straight to RegisterWindow.
 */
#include "registers/WorkerRegister.h"

#include "core/AppTexts.h"

RegisterDescription WorkerRegister::describe(const Texts &t)
{
    // Column and parameter names follow the table's prefix: mak_no / :pmak_no, sale_no / :psale_no.
    const QString &x = t.prefix;
    // Column names are upper case: prefix mak with "add4" gives MAK_ADD4.
    auto col = [&](const char *suffix) { return (x + QLatin1Char('_') + QLatin1String(suffix)).toUpper(); };
    // Parameter names keep the prefix's case: prefix mak with "add4" gives pmak_add4.
    auto par = [&](const char *suffix) { return QStringLiteral("p") + x + QLatin1Char('_') + QLatin1String(suffix); };
    // For table maker and prefix mak, " order by {x}_no " becomes " order by mak_no ".
    auto line = [&](QString text) { return text.replace(QStringLiteral("{t}"), t.table).replace(QStringLiteral("{x}"), x); };

    RegisterDescription s;
    s.form = RegisterForm::Full;
    s.className = t.className;
    s.table = t.table;
    s.logicalName = t.logicalName;
    s.caption = t.caption;
    s.listSql = {line(QStringLiteral(" select * from {t} ")), line(QStringLiteral(" order by {x}_no "))};
    // The duplicate query binds :m_cust_no whatever the prefix, so duplicateParam must keep that
    // same name.
    s.duplicateSql = {line(QStringLiteral(" Select {x}_no from {t} ")),
                      line(QStringLiteral(" where {x}_no =:m_cust_no "))};
    s.duplicateParam = QStringLiteral("m_cust_no");
    s.duplicateTest = DuplicateTest::ExactOnLeave;
    s.deleteSql = {line(QStringLiteral(" delete from {t} ")), line(QStringLiteral(" where {x}_no =:p{x}_no "))};
    s.codeColumn = col("no");
    s.nameColumn = col("name");
    // The old-code parameter is "po" plus the prefix plus "_no", for example pomak_no; par() is
    // not used here because it would give pmak_no.
    s.oldCodeParam = QStringLiteral("po") + x + QStringLiteral("_no");
    s.deleteParam = par("no");
    s.boxes = {
        inGrid(textBox(s.codeColumn, t.codeLabel, 5, par("no"), t.codeHint), QString(), 110, true),
        inGrid(textBox(s.nameColumn, t.nameLabel, 80, par("name")), QString(), 300),
        textBox(col("add1"), QStringLiteral("ที่อยู่"), 80, par("add1")),
        textBox(col("add2"), QString(), 80, par("add2")),
        textBox(col("add4"), QStringLiteral("จังหวัด"), 80, par("add4")),
        textBox(col("zip"), QStringLiteral("รหัสไปรษณีย์"), 5, par("zip")),
        textBox(col("tel"), QStringLiteral("โทร."), 25, par("tel")),
        numberBox(QStringLiteral("SALARY"), QStringLiteral("เงินเดือน"), 15, QStringLiteral("psalary")),
        numberBox(col("com"), QStringLiteral("อัตราคอมมิสชั่น %"), 5, par("com")),
    };
    // The list ends with the code again, so Enter on the last box returns to the code.
    s.enterOrder = {{s.codeColumn, s.nameColumn, col("add1"), col("add2"), col("add4"), col("zip"),
                     col("tel"), QStringLiteral("SALARY"), col("com"), s.codeColumn}};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    s.failureMessage = AppTexts::cannotSave;
    s.cancelMessage = AppTexts::entryCancelled;
    s.focusOnAdd = s.codeColumn;
    // The search lists the code and the name, as laid out in boxes[0] and boxes[1].
    s.search.columns = {ListGrid::Column(s.boxes[0]), ListGrid::Column(s.boxes[1])};
    return s;
}

WorkerRegister::WorkerRegister(const Texts &t, QWidget *parent) : RegisterWindow(describe(t), parent) {}
