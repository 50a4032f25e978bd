#include "stock/Ricalcolo.h"

#include "core/Money.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <QHash>
#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

// The recalculation reads each table once, in one pass, and works in memory: no query per
// article and no lookup per movement. It gives what replaying the register article by article,
// in code order, gives, and writes back only the rows whose values change.
namespace {

// The register is read as raw bytes: looking a text up must not cost an allocation per row.
QByteArray chiaveDi(QByteArrayView testo)
{
    return QByteArray::fromRawData(testo.data(), testo.size());
}

std::string_view vista(QByteArrayView testo)
{
    return {testo.data(), std::size_t(testo.size())};
}

std::string_view senzaSpazi(QByteArrayView testo)
{
    std::string_view v = vista(testo);
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return v;
}

// What one row of the register does to stock, exactly as posting it did: the same article
// counters and the same variant column, on the row's own warehouse.
struct Effetto {
    std::array<int, 6> conti{}; // Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, times the quantity
    int segno = 0;              // on the variant's column: +1, -1, or 0 for none
    int segnoDestinazione = 0;  // on the column of the warehouse a transfer enters (PuntoV)
    int acquisto = 0;           // its value and quantity go into the average cost (+1) or leave it (-1)
    bool ordine = false;        // counted on the orders warehouse, whatever store ordered it
    bool nullo() const { return segno == 0 && segnoDestinazione == 0 && !acquisto && conti == std::array<int, 6>{}; }
};

int segnoDi(const QString& variante)
{
    if (variante == QStringLiteral("A") || variante == QStringLiteral("R"))
        return 1;
    if (variante == QStringLiteral("V") || variante == QStringLiteral("RA"))
        return -1;
    return 0;
}

// The row as the one rule reads it: its kind and transfer marker, whether it is a DDT back to
// a supplier, whether it counts on the orders warehouse.
Effetto effettoDi(const QString& tipo, int arrivi, bool aFornitore, bool suOrdini)
{
    Movimento m;
    m.Tipo = tipo;
    m.Arrivi = arrivi;
    if (aFornitore)
        m.NR = QStringLiteral("/DF");
    m.OrigPV = suOrdini ? sessione().MagazzinoOrdini : QString();
    const EffettoStock e = EffettoRegistrato(m);
    Effetto r;
    r.conti = {e.Qta, e.QtaA, e.QtaV, e.QtaO, e.QtaRB, e.QtaRF};
    r.segno = segnoDi(e.variante);
    r.segnoDestinazione = segnoDi(e.varianteDestinazione);
    r.acquisto = e.valoreAcquisto ? 1 : e.stornoAcquisto ? -1 : 0;
    r.ordine = tipo == QStringLiteral("ORDINE");
    return r;
}

// Whether a size is given: blanks alone are no size.
bool conTaglia(QByteArrayView tgl)
{
    for (char c : tgl)
        if (static_cast<unsigned char>(c) >= 0x80)
            return !QString::fromUtf8(tgl.data(), tgl.size()).trimmed().isEmpty();
    for (char c : tgl)
        if (!QChar::isSpace(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// An article code kept inside the key when it is short, as codes almost always are: looking
// it up then touches one place in memory instead of following a pointer to the text.
struct CodiceArticolo {
    std::array<quint64, 3> parti{};
    QByteArray lungo;

    explicit CodiceArticolo(QByteArrayView codice)
    {
        if (codice.size() < qsizetype(sizeof(parti))) {
            if (!codice.isEmpty())
                std::memcpy(parti.data(), codice.data(), std::size_t(codice.size()));
            reinterpret_cast<unsigned char*>(parti.data())[sizeof(parti) - 1] = static_cast<unsigned char>(codice.size());
        } else {
            lungo = codice.toByteArray();
        }
    }
    bool operator==(const CodiceArticolo&) const = default;
};

size_t qHash(const CodiceArticolo& c, size_t seme = 0)
{
    return qHashMulti(seme, c.parti[0], c.parti[1], c.parti[2], c.lungo);
}

using Valore = std::optional<qlonglong>;

Valore leggi(const Riga& r, int colonna)
{
    return r.nullo(colonna) ? Valore() : Valore(r.intero(colonna));
}

// What an article's rows with a size add to one barcode, warehouse by warehouse; a set bit
// tells that a row reached that column even when the sum is zero.
struct Variazione {
    Valore barcode;
    std::array<qlonglong, NumeroColonneMagazzino> somma{};
    std::uint16_t mossi = 0;
};

struct Articolo {
    QString codice;
    qlonglong chiave = 0; // its CodBarre: the row itself, where the code would go through an index
    // An article moves a handful of barcodes: a short list kept beside it beats a table of all.
    QVarLengthArray<Variazione, 8> variazioni;
    std::array<Valore, 8> attuale; // Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, QtaG, PrezM
    std::array<qlonglong, 6> conti{}; // Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF
    // The average cost spreads the value of the purchases over the pieces bought and returned.
    qlonglong acquistati = 0;
    Money P;

    std::array<Valore, 8> nuovo() const
    {
        return {conti[0], conti[1], conti[2], conti[3], conti[4], conti[5], conti[0], P.divided(acquistati + conti[5]).units()};
    }
};

// Where each variant sits in the list, by barcode. Barcodes are handed out by the database in
// sequence, so a plain array over their range is the usual case; a table serves when they are sparse.
class IndiceBarcode {
public:
    void prepara(qlonglong minimo, qlonglong massimo, qlonglong quanti)
    {
        if (quanti > 0 && massimo >= minimo && massimo - minimo < 4 * quanti + 1024) {
            base_ = minimo;
            diretto_.assign(std::size_t(massimo - minimo + 1), -1);
        } else {
            tabella_.reserve(quanti);
        }
    }
    int trova(qlonglong barcode) const
    {
        if (!diretto_.empty())
            return barcode >= base_ && barcode - base_ < qlonglong(diretto_.size()) ? diretto_[std::size_t(barcode - base_)] : -1;
        return tabella_.value(barcode, -1);
    }
    void aggiungi(qlonglong barcode, int posto)
    {
        if (!diretto_.empty() && barcode >= base_ && barcode - base_ < qlonglong(diretto_.size())) {
            diretto_[std::size_t(barcode - base_)] = posto;
            return;
        }
        tabella_.insert(barcode, posto);
    }

private:
    qlonglong base_ = 0;
    std::vector<int> diretto_;
    QHash<qlonglong, int> tabella_;
};

// A variant's warehouse columns as they are and as they will be; a set bit marks an empty column.
struct VarianteStock {
    qlonglong barcode = 0;
    int proprietario = -1; // position of its article among those recalculated
    std::array<qlonglong, NumeroColonneMagazzino> attuale{};
    std::array<qlonglong, NumeroColonneMagazzino> nuovo{};
    std::uint16_t vuotiAttuali = 0;
    std::uint16_t vuotiNuovi = 0;

    bool cambiata() const { return attuale != nuovo || vuotiAttuali != vuotiNuovi; }
};

class Ricalcolo {
public:
    explicit Ricalcolo(QString codice) : codice_(std::move(codice)) {}

    void leggiArticoli()
    {
        if (codice_.isEmpty()) {
            const qlonglong quanti = ::Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toLongLong();
            articoli_.reserve(std::size_t(quanti));
            posizione_.reserve(quanti);
        }
        // The order comes from the index alone; the values from one pass over the table.
        const QString filtro = codice_.isEmpty() ? QString() : QStringLiteral(" WHERE Codice = ?");
        Scorri(QStringLiteral("SELECT Codice FROM anag%1 ORDER BY Codice").arg(filtro), filtroCodice(), [this](const Riga& r) {
            Articolo a;
            a.codice = r.testo(0);
            posizione_.insert(CodiceArticolo(r.utf8(0)), int(articoli_.size()));
            articoli_.push_back(std::move(a));
        });
        Scorri(QStringLiteral("SELECT Codice, Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, QtaG, PrezM, CodBarre FROM anag%1").arg(filtro), filtroCodice(),
               [this](const Riga& r) {
                   Articolo& a = articoli_[std::size_t(posizione_.value(CodiceArticolo(r.utf8(0))))];
                   for (int i = 0; i < 8; ++i)
                       a.attuale[std::size_t(i)] = leggi(r, i + 1);
                   a.chiave = r.intero(9);
               });
    }

    void leggiMovimenti()
    {
        // In article order the rows of one article come together: its counters stay at hand.
        ordini_ = sessione().MagazzinoOrdini.trimmed().toUtf8();
        Scorri(LetturaRegistroRicalcolo(!codice_.isEmpty()), filtroCodice(), [this](const Riga& r) { conta(r); });
    }

    void leggiVarianti()
    {
        const auto aggiungi = [this](const Riga& r) { aggiungiVariante(r); };
        if (codice_.isEmpty()) {
            const auto estremi = PrimaRiga(QStringLiteral("SELECT MIN(CodBarre), MAX(CodBarre), COUNT(*) FROM TabTag"));
            const qlonglong quante = estremi->value(2).toLongLong();
            varianti_.reserve(std::size_t(quante));
            indice_.prepara(estremi->value(0).toLongLong(), estremi->value(1).toLongLong(), quante);
            Scorri(sqlVarianti(QString()), {}, aggiungi);
            return;
        }
        Scorri(sqlVarianti(QStringLiteral(" WHERE Codice = ?")), {codice_}, aggiungi);
        for (const Articolo& a : articoli_)
            for (const Variazione& v : a.variazioni)
                Scorri(sqlVarianti(QStringLiteral(" WHERE CodBarre = ? OR CodAlt = ? ORDER BY CodBarre LIMIT 1")),
                       {v.barcode.value_or(0), testoBarcode(v.barcode) + sessione().NumeroPV}, aggiungi);
    }

    void calcola()
    {
        for (int posto = 0; posto < int(articoli_.size()); ++posto) {
            const Articolo& a = articoli_[std::size_t(posto)];
            for (const Variazione& v : a.variazioni) {
                const auto bersaglio = bersaglioDi(v.barcode);
                if (!bersaglio)
                    continue;
                VarianteStock& variante = varianti_[std::size_t(*bersaglio)];
                // A variant of an article recalculated later in code order starts again from zero
                // when that article's turn comes: what this article moved on it is lost.
                if (variante.proprietario > posto)
                    continue;
                for (int n = 0; n < NumeroColonneMagazzino; ++n)
                    if (v.mossi & (1u << n))
                        aggiungi(variante, n, v.somma[std::size_t(n)]);
            }
        }
    }

    void scrivi()
    {
        QStringList colonne;
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            colonne << ColonnaMagazzino(n);
        AggiornamentoMultiplo varianti(QStringLiteral("TabTag"), QStringLiteral("CodBarre"), colonne);
        for (const VarianteStock& v : varianti_) {
            if (!v.cambiata())
                continue;
            QVariantList valori;
            for (int n = 0; n < NumeroColonneMagazzino; ++n)
                valori << (v.vuotiNuovi & (1u << n) ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v.nuovo[std::size_t(n)]));
            varianti.aggiungi(v.barcode, valori);
        }
        varianti.concludi();

        AggiornamentoMultiplo conti(QStringLiteral("anag"), QStringLiteral("CodBarre"),
                                    {"Qta", "QtaA", "QtaV", "QtaO", "QtaRB", "QtaRF", "QtaG", "PrezM"});
        for (const Articolo& a : articoli_) {
            const auto nuovo = a.nuovo();
            if (nuovo == a.attuale)
                continue;
            QVariantList valori;
            for (const Valore& q : nuovo)
                valori << *q;
            conti.aggiungi(a.chiave, valori);
        }
        conti.concludi();
    }

    qlonglong numeroArticoli() const { return qlonglong(articoli_.size()); }

private:
    QVariantList filtroCodice() const { return codice_.isEmpty() ? QVariantList() : QVariantList{codice_}; }

    static QString testoBarcode(const Valore& barcode) { return barcode ? QString::number(*barcode) : QString(); }

    static QString sqlVarianti(const QString& filtro)
    {
        QStringList colonne{"CodBarre", "Codice", "CodAlt"};
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            colonne << ColonnaMagazzino(n);
        return QStringLiteral("SELECT %1 FROM TabTag%2").arg(colonne.join(u','), filtro);
    }

    // The position of an article among those recalculated, -1 for any other code. Rows of
    // one article come one after the other, so the last answer is kept.
    int posizioneDi(QByteArrayView codice)
    {
        if (ultimoArticolo_ == NessunaRiga || vista(codice) != vista(ultimoCodice_)) {
            ultimoCodice_ = codice.toByteArray();
            ultimoArticolo_ = posizione_.value(CodiceArticolo(ultimoCodice_), -1);
        }
        return ultimoArticolo_;
    }

    // The transfer marker only tells its direction, the number only whether it ends in "/DF",
    // the warehouse only whether it is the orders one: the effects are kept by type and those.
    const Effetto& effettoRiga(QByteArrayView tipo, qlonglong arrivi, QByteArrayView nr, QByteArrayView origine)
    {
        const bool aFornitore = vista(nr).ends_with("/DF");
        const bool suOrdini = !ordini_.isEmpty() && senzaSpazi(origine) == vista(ordini_);
        const int direzione = arrivi > 0 ? 2 : arrivi < 0 ? 0 : 1;
        QHash<QByteArray, Effetto>& effetti = effetti_[std::size_t(direzione + 3 * int(aFornitore) + 6 * int(suOrdini))];
        const auto trovato = effetti.constFind(chiaveDi(tipo));
        if (trovato != effetti.cend())
            return *trovato;
        return *effetti.insert(tipo.toByteArray(), effettoDi(QString::fromUtf8(tipo.data(), tipo.size()), direzione - 1, aFornitore, suOrdini));
    }

    // The warehouse a row moves, from its own warehouse code, as posting found it.
    std::optional<int> magazzinoRiga(QByteArrayView sigla)
    {
        const auto trovato = magazzini_.constFind(chiaveDi(sigla));
        if (trovato != magazzini_.cend())
            return *trovato;
        return *magazzini_.insert(sigla.toByteArray(), NumeroMagazzino(QString::fromUtf8(sigla.data(), sigla.size())));
    }

    void conta(const Riga& r)
    {
        const int posto = posizioneDi(r.utf8(0));
        if (posto < 0)
            return;
        const Effetto& e = effettoRiga(r.utf8(2), r.nullo(8) ? 0 : r.intero(8), r.utf8(9), r.utf8(6));
        if (e.nullo())
            return;
        Articolo& a = articoli_[std::size_t(posto)];
        const qlonglong q = r.intero(4);
        for (std::size_t i = 0; i < a.conti.size(); ++i)
            a.conti[i] += e.conti[i] * q;
        if (e.acquisto) {
            a.acquistati += e.acquisto * q;
            a.P += Money::fromUnits(e.acquisto * r.intero(5));
        }
        if ((e.segno == 0 && e.segnoDestinazione == 0) || !conTaglia(r.utf8(3)))
            return;
        if (e.segno != 0)
            muovi(a, leggi(r, 1), e.ordine ? magazzinoRiga(sessione().MagazzinoOrdini.toUtf8()) : magazzinoRiga(r.utf8(6)), e.segno * q);
        if (e.segnoDestinazione != 0)
            muovi(a, leggi(r, 1), magazzinoRiga(r.utf8(7)), e.segnoDestinazione * q);
    }

    static void muovi(Articolo& a, const Valore& barcode, const std::optional<int>& magazzino, qlonglong quantita)
    {
        // Warehouses past the tenth have no column.
        if (!magazzino || *magazzino < 0 || *magazzino >= NumeroColonneMagazzino)
            return;
        auto trovata = std::find_if(a.variazioni.begin(), a.variazioni.end(), [&](const Variazione& v) { return v.barcode == barcode; });
        if (trovata == a.variazioni.end())
            trovata = a.variazioni.insert(a.variazioni.end(), Variazione{barcode, {}, 0});
        trovata->somma[std::size_t(*magazzino)] += quantita;
        trovata->mossi |= std::uint16_t(1u << *magazzino);
    }

    void aggiungiVariante(const Riga& r)
    {
        const qlonglong barcode = r.intero(0);
        if (indice_.trova(barcode) >= 0)
            return;
        VarianteStock v;
        v.barcode = barcode;
        v.proprietario = r.nullo(1) ? -1 : posizioneDi(r.utf8(1));
        for (int n = 0; n < NumeroColonneMagazzino; ++n) {
            v.attuale[std::size_t(n)] = r.intero(3 + n);
            if (r.nullo(3 + n))
                v.vuotiAttuali |= std::uint16_t(1u << n);
        }
        v.nuovo = v.attuale;
        v.vuotiNuovi = v.vuotiAttuali;
        if (v.proprietario >= 0) {
            v.nuovo.fill(0);
            v.vuotiNuovi = 0;
        }
        const QByteArrayView alternativo = r.utf8(2);
        if (!alternativo.isEmpty()) {
            auto& minimo = perCodiceAlternativo_[alternativo.toByteArray()];
            minimo = minimo ? std::min(*minimo, barcode) : barcode;
        }
        indice_.aggiungi(barcode, int(varianti_.size()));
        varianti_.push_back(v);
    }

    // The variant a barcode moves: the first, by barcode, among the one with that barcode and
    // those whose alternative code is the barcode followed by this store's number.
    std::optional<int> bersaglioDi(const Valore& barcode) const
    {
        std::optional<qlonglong> scelto;
        if (indice_.trova(barcode.value_or(0)) >= 0)
            scelto = barcode.value_or(0);
        if (!perCodiceAlternativo_.isEmpty()) {
            const Valore alternativo = perCodiceAlternativo_.value((testoBarcode(barcode) + sessione().NumeroPV).toUtf8());
            if (alternativo && (!scelto || *alternativo < *scelto))
                scelto = alternativo;
        }
        return scelto ? std::optional<int>(indice_.trova(*scelto)) : std::nullopt;
    }

    static void aggiungi(VarianteStock& v, int magazzino, qlonglong quantita)
    {
        // Warehouses past the tenth have no column.
        if (magazzino < 0 || magazzino >= NumeroColonneMagazzino)
            return;
        const auto bit = std::uint16_t(1u << magazzino);
        v.nuovo[std::size_t(magazzino)] = (v.vuotiNuovi & bit ? 0 : v.nuovo[std::size_t(magazzino)]) + quantita;
        v.vuotiNuovi &= std::uint16_t(~bit);
    }

    QString codice_;
    std::vector<Articolo> articoli_;
    QHash<CodiceArticolo, int> posizione_;
    static constexpr int NessunaRiga = -2;
    QByteArray ultimoCodice_;
    int ultimoArticolo_ = NessunaRiga;
    std::vector<VarianteStock> varianti_;
    IndiceBarcode indice_;
    QHash<QByteArray, Valore> perCodiceAlternativo_;
    // By transfer direction (back into the orders warehouse, plain, out of it), times a DDT back
    // to a supplier or not, times a row on the orders warehouse or not.
    std::array<QHash<QByteArray, Effetto>, 12> effetti_;
    QByteArray ordini_;
    QHash<QByteArray, std::optional<int>> magazzini_;
};

} // namespace

namespace {

// How often the recalculation gives way to sales before telling the user.
constexpr int TentativiBlocco = 5;

// While the recalculation waits for a lock it holds the earlier ones: a sale that took them in
// another order (a till spending a credit ticket locks its register rows first) would close a
// cycle. Giving up well before the server looks for cycles makes the recalculation, never
// the sale, the side that yields; it then starts again from nothing.
void bloccaConPazienza(const QStringList& istruzioni, const QVariantList& valori = {})
{
    const qlonglong stallo = ::Valore(QStringLiteral("SELECT setting::bigint FROM pg_settings WHERE name = 'deadlock_timeout'")).toLongLong();
    Esegui(QStringLiteral("SELECT set_config('lock_timeout', ?, true)"), {QString::number(std::max<qlonglong>(1, stallo / 3)) + QStringLiteral("ms")});
    for (const QString& istruzione : istruzioni)
        Esegui(istruzione, valori);
    Esegui(QStringLiteral("SELECT set_config('lock_timeout', '0', true)"));
}

// On the server, nobody may post what the recalculation reads or writes back. Sales update
// the article rows, then the variant rows, then append to the register: the locks follow the
// same order, so that a sale waits for the recalculation or the other way round, never both.
void blocca(const QString& codice)
{
    if (motore() != Motore::PostgreSQL)
        return;  // the embedded file has a single writer
    if (codice.isEmpty()) {
        // Plain reads go on; any writer, and anyone locking rows to write them, waits.
        bloccaConPazienza({QStringLiteral("LOCK TABLE anag IN EXCLUSIVE MODE"), QStringLiteral("LOCK TABLE TabTag IN EXCLUSIVE MODE"),
                           QStringLiteral("LOCK TABLE movimenti IN SHARE MODE")});
        return;
    }
    // One article: only its own rows. A sale of it updates its article row before anything
    // else of it, so holding that row keeps its movements still while they are read.
    bloccaConPazienza({QStringLiteral("SELECT Codice FROM anag WHERE Codice = ? FOR UPDATE"),
                       QStringLiteral("SELECT CodBarre FROM TabTag WHERE Codice = ? ORDER BY CodBarre FOR UPDATE")},
                      {codice});
}

qlonglong ricalcola(const QString& codice, const AvanzamentoRicalcolo& avanzamento)
{
    Ricalcolo ricalcolo(codice);
    const QList<std::pair<QString, std::function<void()>>> fasi = {
        {QStringLiteral("articoli"), [&] { ricalcolo.leggiArticoli(); }},
        {QStringLiteral("movimenti"), [&] { ricalcolo.leggiMovimenti(); }},
        {QStringLiteral("varianti"), [&] { ricalcolo.leggiVarianti(); ricalcolo.calcola(); }},
        {QStringLiteral("scrittura"), [&] { ricalcolo.scrivi(); }},
    };
    Transazione t;
    blocca(codice);
    int numero = 0;
    for (const auto& [descrizione, fase] : fasi) {
        if (avanzamento)
            avanzamento(++numero, int(fasi.size()), descrizione);
        fase();
    }
    t.conferma();
    return ricalcolo.numeroArticoli();
}

} // namespace

QString LetturaRegistroRicalcolo(bool unArticolo)
{
    return QStringLiteral("SELECT CodArt, CodBarre, Tipo, Tgl, Qta, Totale, OrigPV, PuntoV, Arrivi, NR FROM movimenti%1 ORDER BY CodArt")
        .arg(unArticolo ? QStringLiteral(" WHERE CodArt = ?") : QString());
}

const QString AvvisoRicalcoloInterrotto = QStringLiteral("IL RICALCOLO SI E' SCONTRATO CON UNA VENDITA IN CORSO: RIPROVARE");

qlonglong RicalcolaGiacenze(const QString& codice, const AvanzamentoRicalcolo& avanzamento)
{
    for (int tentativo = 1;; ++tentativo) {
        try {
            return RiprovaSeStallo([&] { return ricalcola(codice, avanzamento); });
        } catch (const ErroreDatabase& e) {
            // 55P03: a lock not granted in time, before anything was read.
            const bool attesaScaduta = e.codice == QStringLiteral("55P03");
            if (attesaScaduta && tentativo < TentativiBlocco)
                continue;
            if (attesaScaduta || e.stallo())
                throw ErroreDatabase(AvvisoRicalcoloInterrotto, e.codice);
            throw;
        }
    }
}
