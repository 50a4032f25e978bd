/*
 * Checks the fixed-point money type, which counts whole ten-thousandths of a euro: fromEuro(3) is
 * 30000 units and fromCents(1999) is 199900. The tests cover parsing Italian and plain text,
 * rounding halves away from zero, exact and rounded percentages, formatting for display and plain
 * output, database round trips and rounding up to half a euro. They also check the
 * ImportoFuoriLimite exception, thrown whenever a result would not fit in the 64-bit unit count
 * instead of wrapping around.
 */
#include "tests/support/StampaQt.h"
#include "core/Money.h"

#include <gtest/gtest.h>

#include <functional>

TEST(Money, ReadsItalianAndPlainNumbers)
{
    // With a comma the dots are thousands ("1.234,56" is 12345600 units); without one, "1234.56"
    // reads its dot as decimal while "1.234.567" reads both as thousands; five decimals, stray
    // letters and empty text give no value.
    const struct { const char* testo; std::optional<std::int64_t> unita; } casi[] = {
        {"12,5", 125000}, {"1.234,56", 12345600}, {"1234.56", 12345600}, {" -0,01 ", -100},
        {"3", 30000}, {",5", 5000}, {"0,0001", 1}, {"1.234.567", 12345670000},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1,23456", std::nullopt}, {"12,3a", std::nullopt},
    };
    for (const auto& c : casi) {
        const auto m = Money::parse(QString::fromUtf8(c.testo));
        ASSERT_EQ(m.has_value(), c.unita.has_value()) << c.testo;
        if (m) {
            EXPECT_EQ(m->units(), *c.unita) << c.testo;
        }
    }
}

TEST(Money, RoundsHalvesAwayFromZero)
{
    // 12350 units is 1,2350; at two decimals the half goes up to 1,24, 12400 units, and the
    // negative mirror goes down to -1,24.
    EXPECT_EQ(Money::fromUnits(12350).rounded(2).units(), 12400);
    EXPECT_EQ(Money::fromUnits(12349).rounded(2).units(), 12300);
    EXPECT_EQ(Money::fromUnits(-12350).rounded(2).units(), -12400);
    // 5000 units is 0,50, which at zero decimals becomes 1 euro, 10000 units.
    EXPECT_EQ(Money::fromUnits(5000).rounded(0).units(), 10000);
    EXPECT_EQ(Money::fromUnits(-5000).rounded(0).units(), -10000);
}

TEST(Money, PercentIsExactToTheTenThousandth)
{
    EXPECT_EQ(Money::fromEuro(100).percent(22).units(), 220000);
    EXPECT_EQ(Money::fromCents(1999).percent(10).units(), 19990);
    // 0,0333 * 50% = 0,01665: the half goes away from zero
    EXPECT_EQ(Money::fromUnits(333).percent(50).units(), 167);
    EXPECT_EQ(Money::fromUnits(-333).percent(50).units(), -167);
    // 12,5% of 10 euro is 1,25 euro, 12500 units, so fractional percentages stay exact.
    EXPECT_EQ(Money::fromEuro(10).percent(12.5).units(), 12500);
}

TEST(Money, PercentRoundedRoundsOnceFromTheExactProduct)
{
    // Each row is amount, percentage, decimals and expected result, both amounts parsed from the
    // same Italian text form.
    const struct { const char* importo; double percento; int decimali; const char* atteso; } casi[] = {
        // 2,944950: through the ten-thousandth it would be 2,9450 and then 2,95
        {"20,31", 14.5, 2, "2,94"}, {"-20,31", 14.5, 2, "-2,94"}, {"20,31", -14.5, 2, "-2,94"},
        {"6,11", 4.5, 2, "0,27"},    // 0,27495
        {"0,99", 0.5, 2, "0"},       // 0,00495
        {"0,25", 10, 2, "0,03"}, {"-0,25", 10, 2, "-0,03"}, // exact halves go away from zero
        {"30", 16.67, 2, "5,00"}, {"19,99", 10, 1, "2"}, {"20,31", 14.5, 0, "3"},
        {"0,0333", 50, 4, "0,0167"}, {"1.000.000", 0.01, 2, "100"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.importo) + " x " + std::to_string(c.percento) + " / " + std::to_string(c.decimali));
        EXPECT_EQ(Money::parse(QString::fromLatin1(c.importo))->percentRounded(c.percento, c.decimali),
                  *Money::parse(QString::fromLatin1(c.atteso)));
    }
    // Without a decimals argument the result is rounded to cents: 20,31 at 14,5% is 2,944950,
    // giving 2,94.
    EXPECT_EQ(Money::fromCents(2031).percentRounded(14.5), Money::fromCents(294));
}

TEST(Money, FormatsWithThousandsAndDecimals)
{
    // Thousands take dots and decimals a comma: 12345678900 units is 1.234.567,89.
    EXPECT_EQ(Money::fromUnits(12345678900).toString(2), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(Money::fromUnits(-12345).toString(2), QStringLiteral("-1,23"));
    // -49 units is -0,0049, which rounds to zero and loses its minus sign.
    EXPECT_EQ(Money::fromUnits(-49).toString(2), QStringLiteral("0,00"));
    // 15000 units is 1,5, which at zero decimals rounds to 2.
    EXPECT_EQ(Money::fromUnits(15000).toString(0), QStringLiteral("2"));
    EXPECT_EQ(Money::fromUnits(12345).toString(4), QStringLiteral("1,2345"));
    // A default-constructed amount shows as empty text.
    EXPECT_EQ(Money().toDisplay(2), QString());
    // toPlain drops the thousands separators but still rounds: 12345678950 units is 1234567,8950,
    // shown as 1234567,90.
    EXPECT_EQ(Money::fromUnits(12345678950).toPlain(2), QStringLiteral("1234567,90"));
    EXPECT_EQ(Money::fromUnits(-12345).toPlain(2), QStringLiteral("-1,23"));
    EXPECT_EQ(Money::fromUnits(-49).toPlain(2), QStringLiteral("0,00"));
}

TEST(Money, DatabaseValues)
{
    // A null column reads as zero, and a number arriving as text is taken as a unit count, not
    // euros.
    EXPECT_EQ(Money::fromDb(QVariant()).units(), 0);
    EXPECT_EQ(Money::fromDb(QVariant(qlonglong(987654321012LL))).units(), 987654321012LL);
    EXPECT_EQ(Money::fromDb(QVariant(QStringLiteral("125000"))).units(), 125000);
    // toDb stores the unit count, so 3 euro is saved as 30000.
    EXPECT_EQ(Money::fromEuro(3).toDb().toLongLong(), 30000);
}

TEST(Money, RoundsUpToTheNextHalfEuro)
{
    // 24,40 goes up to 24,50, an exact half euro stays, and anything past it, even one unit as in
    // 24,5001, goes up to 25,00.
    EXPECT_EQ(Money::fromCents(2440).roundedUpToHalfEuro(), Money::fromCents(2450));
    EXPECT_EQ(Money::fromCents(2450).roundedUpToHalfEuro(), Money::fromCents(2450));
    EXPECT_EQ(Money::fromUnits(245001).roundedUpToHalfEuro(), Money::fromCents(2500));
    EXPECT_EQ(Money().roundedUpToHalfEuro(), Money());
}

TEST(Money, RefusesWhatItCannotHoldInsteadOfWrapping)
{
    // Since -massimo must equal minimo + 1, massimo is INT64_MAX units, and minimo is the one
    // value whose negation cannot be held.
    const Money massimo = Money::massimo();
    const Money minimo = Money::fromUnits(INT64_MIN);
    const Money uno = Money::fromUnits(1);
    // The edges themselves still work.
    EXPECT_EQ((massimo - uno) + uno, massimo);
    EXPECT_EQ((minimo + uno) - uno, minimo);
    EXPECT_EQ(-massimo, minimo + uno);
    EXPECT_EQ(Money::fromUnits(INT64_MAX / 1000) * 1000, Money::fromUnits(INT64_MAX / 1000 * 1000));
    // Each lambda overflows exactly one operation: sums, differences or negation at the edges,
    // integer or double multiplication, euros or cents beyond range after scaling to units,
    // rounding up past the maximum, and a huge percentage.
    const std::function<Money()> oltre[] = {
        [&] { return massimo + uno; },
        [&] { return minimo - uno; },
        [&] { return -minimo; },
        [&] { Money m = massimo; m += uno; return m; },
        [&] { Money m = minimo; m -= uno; return m; },
        [] { return Money::fromEuro(1000000000000) * 1000; }, // 10^12 euro x 1000
        [] { return Money::fromEuro(1000000000000).times(1000); },
        [] { return Money::fromEuro(10).times(3000000000000000.0); },
        [] { return Money::fromEuro(INT64_MAX / 10000 + 1); },
        [] { return Money::fromCents(INT64_MAX / 100 + 1); },
        [&] { return massimo.rounded(0); },
        [&] { return massimo.roundedUpToHalfEuro(); },
        [] { return Money::fromEuro(10).percent(1e20); },  // a 20-digit discount
    };
    for (std::size_t i = 0; i < std::size(oltre); ++i)
        EXPECT_THROW(oltre[i](), ImportoFuoriLimite) << "case " << i;
    // The exception carries the shared AvvisoImportoFuoriLimite text as its message, and that text
    // is not empty.
    try {
        (void)(massimo + uno);
    } catch (const ImportoFuoriLimite& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), AvvisoImportoFuoriLimite);
        EXPECT_FALSE(AvvisoImportoFuoriLimite.isEmpty());
    }
}
