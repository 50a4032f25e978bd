/*
 * Checks the text helpers that turn stored values into display strings: trimming any QVariant into
 * text, reading the leading number of a string, writing dates as dd/MM/yyyy and times as hh:mm
 * from dates, date-times or text, and placing a time in the AM or PM shift around a given
 * boundary.
 */
#include "tests/support/StampaQt.h"
#include "core/Testo.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(Testo, TestoPulito)
{
    // Null and empty input both give an empty string; numbers become their text.
    EXPECT_EQ(TestoPulito(QVariant()), QString());
    EXPECT_EQ(TestoPulito(QString()), QString());
    EXPECT_EQ(TestoPulito(QStringLiteral("  AL BANCO ")), QStringLiteral("AL BANCO"));
    EXPECT_EQ(TestoPulito(42), QStringLiteral("42"));
}

TEST(Testo, ValoreNumericoReadsTheLeadingNumber)
{
    // Only the leading number counts: leading blanks are skipped, the comma in "2,5" stops reading
    // at 2, and text without digits gives 0.
    const struct { const char* testo; double valore; } casi[] = {
        {"1", 1}, {" 12abc", 12}, {"abc", 0}, {"", 0}, {"2.5", 2.5}, {"2,5", 2}, {"-3", -3}, {"1e2", 100},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(ValoreNumerico(QString::fromUtf8(c.testo)), c.valore) << c.testo;
}

TEST(Testo, DataSql)
{
    // A null or empty value prints as 00/00/0000, while text that is no real date, such as 30
    // February, gives an empty string.
    EXPECT_EQ(DataSql(QVariant()), QStringLiteral("00/00/0000"));
    EXPECT_EQ(DataSql(QString()), QStringLiteral("00/00/0000"));
    EXPECT_EQ(DataSql(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    EXPECT_EQ(DataSql(QDateTime(QDate(2026, 12, 13), QTime(23, 59))), QStringLiteral("13/12/2026"));
    // SQLite gives dates back as text
    EXPECT_EQ(DataSql(QStringLiteral("2026-12-13")), QStringLiteral("13/12/2026"));
    EXPECT_EQ(DataSql(QStringLiteral("5/3/2026")), QStringLiteral("05/03/2026"));
    EXPECT_EQ(DataSql(QStringLiteral("nessuna")), QString());
    EXPECT_EQ(DataSql(QStringLiteral("2026-02-30")), QString());
}

TEST(Testo, OraTesto)
{
    // A null value prints as 00:00, seconds are dropped, and unreadable text gives an empty
    // string.
    EXPECT_EQ(OraTesto(QVariant()), QStringLiteral("00:00"));
    EXPECT_EQ(OraTesto(QTime(9, 5, 59)), QStringLiteral("09:05"));
    EXPECT_EQ(OraTesto(QDateTime(QDate(2026, 12, 13), QTime(13, 30))), QStringLiteral("13:30"));
    EXPECT_EQ(OraTesto(QStringLiteral("2026-12-13T18:45:00")), QStringLiteral("18:45"));
    EXPECT_EQ(OraTesto(QStringLiteral("7:15")), QStringLiteral("07:15"));
    EXPECT_EQ(OraTesto(QStringLiteral("tardi")), QString());
}

TEST(Testo, TurnoDiSplitsAtTheEndOfTheMorning)
{
    const QTime fine(13, 30);
    // The boundary itself belongs to the afternoon: one second earlier is AM, the boundary is PM.
    EXPECT_EQ(TurnoDi(QTime(13, 29, 59), fine), QStringLiteral("AM"));
    EXPECT_EQ(TurnoDi(QTime(13, 30), fine), QStringLiteral("PM"));
    EXPECT_EQ(TurnoDi(QTime(0, 0), fine), QStringLiteral("AM"));
    EXPECT_EQ(TurnoDi(QTime(23, 59), fine), QStringLiteral("PM"));
}
