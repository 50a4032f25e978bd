#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// An amount beyond what Money holds (about ±922 billion euro): the operation that met it is
// abandoned rather than carried on with a wrapped-around value.
class ImportoFuoriLimite : public std::overflow_error {
public:
    ImportoFuoriLimite();
};
extern const QString AvvisoImportoFuoriLimite; // "IMPORTO TROPPO GRANDE ..."

// A currency amount in ten-thousandths, as the shop's prices carry four decimals.
// Stored in the database as the same 64-bit integer, so sums are exact on every engine.
class Money {
public:
    static constexpr std::int64_t Scala = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t decimillesimi) { Money m; m.v_ = decimillesimi; return m; }
    static constexpr Money fromCents(std::int64_t centesimi) { return fromUnits(prodotto(centesimi, 100)); }
    static constexpr Money fromEuro(std::int64_t euro) { return fromUnits(prodotto(euro, Scala)); }
    static constexpr Money massimo() { return fromUnits(INT64_MAX); }

    // Reads "1.234,56", "1234,56" or "1234.56"; blanks around are ignored. Nothing for bad text.
    static std::optional<Money> parse(const QString& testo);
    // A database value (integer of ten-thousandths); NULL reads as zero.
    static Money fromDb(const QVariant& valore);
    QVariant toDb() const { return QVariant::fromValue<qlonglong>(v_); }

    constexpr std::int64_t units() const { return v_; }
    constexpr bool isZero() const { return v_ == 0; }

    // Rounded to the given number of decimals (0..4), halves away from zero.
    Money rounded(int decimali = 2) const;
    // value * percent / 100, exact to the ten-thousandth with halves away from zero.
    Money percent(double percentuale) const;
    // value * percent / 100 rounded once to the given decimals (0..4), halves away from zero:
    // a discount taken to the cent without passing through the ten-thousandth first.
    Money percentRounded(double percentuale, int decimali = 2) const;

    // value * factor (a quantity, maybe with decimals), to the ten-thousandth.
    Money times(double fattore) const { return percent(fattore * 100.0); }

    // Up to the next multiple of 0,50 (an amount already on one stays), as shop prices are rounded.
    Money roundedUpToHalfEuro() const;

    // The amount shared by a whole number, to the ten-thousandth, halves away from zero.
    // Zero when the divisor is zero.
    Money divided(std::int64_t divisore) const;

    // "1.234,50" with the given decimals; the amount is rounded first.
    QString toString(int decimali = 2) const;
    // "1234,50": as files and receipts write amounts, without thousands separators.
    QString toPlain(int decimali = 2) const;
    // As shown on screens: empty text for zero.
    QString toDisplay(int decimali = 2) const { return isZero() ? QString() : toString(decimali); }

    // Every operation throws ImportoFuoriLimite where the result would not fit.
    constexpr Money operator+(Money o) const
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(v_, o.v_, &r))
            throw ImportoFuoriLimite();
        return fromUnits(r);
    }
    constexpr Money operator-(Money o) const
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(v_, o.v_, &r))
            throw ImportoFuoriLimite();
        return fromUnits(r);
    }
    constexpr Money operator-() const { return Money() - *this; }
    constexpr Money operator*(std::int64_t quantita) const { return fromUnits(prodotto(v_, quantita)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    static constexpr std::int64_t prodotto(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            throw ImportoFuoriLimite();
        return r;
    }

    std::int64_t v_ = 0;
};
