#include "stock/RegolePrezzi.h"

#include <gtest/gtest.h>

namespace {

Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

} // namespace

TEST(RegolePrezzi, PercentOfAPriceAgainstItsListPrice)
{
    struct Caso {
        const char* prezzo;
        const char* listino;
        double quantita;
        std::optional<double> percento;
    };
    const Caso casi[] = {
        {"18", "20", 1, 10.0},
        {"66,67", "100", 1, 33.33},
        {"20", "20", 1, std::nullopt},   // the list price itself: no percent
        {"40", "20", 2, std::nullopt},   // the list price for the whole quantity
        {"20", "20", 2, 0.0},
        {"5", "0", 1, std::nullopt},
        {"0", "20", 1, 100.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.prezzo) + " / " + c.listino);
        const auto p = PercentoSconto(euro(c.prezzo), euro(c.listino), c.quantita);
        ASSERT_EQ(p.has_value(), c.percento.has_value());
        if (p) {
            EXPECT_NEAR(*p, *c.percento, 1e-9);
        }
    }
}

TEST(RegolePrezzi, PriceFromAPercentCompoundingAndRounding)
{
    const struct { const char* listino; double percento; const char* prezzo; } prezzi[] = {
        {"49,90", 10, "44,91"},
        // the discount is rounded once: 2,944950 is 2,94, not 2,9450 and then 2,95
        {"20,31", 14.5, "17,37"}, {"6,11", 4.5, "5,84"}, {"0,99", 0.5, "0,99"},
        {"30", -5, "31,50"},      // a negative percent is a surcharge
        {"19,999", 0, "20"},      // the list price is rounded to the cent first
        {"10", 100, "0"}, {"10", 150, "0"},
    };
    for (const auto& c : prezzi) {
        SCOPED_TRACE(std::string(c.listino) + " " + std::to_string(c.percento));
        EXPECT_EQ(PrezzoDaPercento(euro(c.listino), c.percento), euro(c.prezzo));
    }

    EXPECT_DOUBLE_EQ(ArrotondaPercento(ComponiPercento(10, 10)), 19.0);
    EXPECT_DOUBLE_EQ(ArrotondaPercento(ComponiPercento(50, 50)), 75.0);
    EXPECT_DOUBLE_EQ(ArrotondaPercento(ComponiPercento(33.33, 15)), 43.33);
    // 10,525 and 19,455 exactly: the half goes up, as written, not as binary reads it
    EXPECT_DOUBLE_EQ(ArrotondaPercento(ComponiPercento(4.56, 6.25)), 10.53);
    EXPECT_DOUBLE_EQ(ArrotondaPercento(ComponiPercento(11, 9.5)), 19.46);
    EXPECT_DOUBLE_EQ(ArrotondaPercento(-1.005), -1.01);

    const std::pair<const char*, const char*> arrotondati[] = {
        {"12,01", "12,5"}, {"12,50", "12,5"}, {"12,51", "13"}, {"-12,20", "-12"}, {"0", "0"},
    };
    for (const auto& [da, a] : arrotondati) {
        SCOPED_TRACE(da);
        EXPECT_EQ(ArrotondaPrezzo(euro(da), true), euro(a));
        EXPECT_EQ(ArrotondaPrezzo(euro(da), false), euro(da));
    }
}
