/*
 * Fills an empty database with a demo clothing shop. CreaNegozioDimostrativo first sets the store
 * in the configuration file and the session. Then, inside one transaction, it inserts the master
 * tables, generates articles and variants into a Negozio and writes them. Next it makes up
 * deliveries, counter sales and one order, whose effects Negozio::registra adds up in memory, and
 * scriviGiacenze finally writes those counters and the stock. Variants must have their barcodes
 * read back before any movement is registered, because each movement row carries one. The
 * generator's fixed seed makes the random choices repeat for the same article count.
 */
#include "app/admin/Dimostrazione.h"

#include "core/Ini.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <array>

#include <QHash>
#include <QRandomGenerator>

namespace {

struct Categoria {
    const char* codice;
    const char* descrizione;
    const char* tabella;
    const char* nomi[4];
    // creaArticoli adds bounded(costoMinimo), so the cost lies between this value and twice it
    // minus one. For example, 18 gives 18 to 35.
    int costoMinimo; // euro
};

// Article a takes category a % 6, so consecutive articles cycle through the six categories.
const Categoria categorie[] = {
    {"MAG", "Maglieria", "LETTERE", {"Maglia girocollo", "Cardigan", "Dolcevita", "Maglia scollo V"}, 18},
    {"CAM", "Camicie", "COLLO", {"Camicia Oxford", "Camicia lino", "Camicia popeline", "Camicia flanella"}, 15},
    {"PAN", "Pantaloni", "NUMERI", {"Jeans regular", "Chino", "Pantalone lana", "Jeans slim"}, 20},
    {"GIA", "Giacche", "NUMERI", {"Blazer", "Giubbotto", "Piumino", "Trench"}, 45},
    {"ABI", "Abiti", "NUMERI", {"Abito due pezzi", "Abito lino", "Tailleur", "Abito cerimonia"}, 90},
    {"ACC", "Accessori", "UNICA", {"Sciarpa", "Cintura", "Cappello", "Foulard"}, 6},
};

// Keyed by the name a category's tabella holds. The same lists become the tagclr rows, one column
// D0, D1, ... per size.
const QHash<QString, QStringList> tabelleTaglie = {
    {"LETTERE", {"XS", "S", "M", "L", "XL", "XXL"}},
    {"NUMERI", {"40", "42", "44", "46", "48", "50", "52"}},
    {"COLLO", {"38", "39", "40", "41", "42", "43", "44"}},
    {"UNICA", {"TU"}},
};

const QStringList colori = {"NERO", "BLU NOTTE", "GRIGIO", "BIANCO", "BEIGE", "BORDEAUX", "VERDE BOSCO", "CAMMELLO"};
const QStringList fornitori = {"LANIFICIO NORD SPA", "DENIM MARE SRL", "COTONE VIVO SNC", "SARTORIA BORGO SRL"};
const QStringList marche = {"ZEDA ATELIER", "LANIFICIO NORD", "DENIM MARE", "COTONE VIVO", "SARTORIA BORGO"};

void creaAnagrafiche()
{
    Esegui(QStringLiteral("INSERT INTO intesta (Intesta, Indiriz, Cap, Citta, Prov, Piva, CodFisc, Tel, Mail, Sito, NrDec, Listino) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {"MODA ZEDA S.R.L.", "Via Fillungo 120", "55100", "Lucca", "LU", "01234560462", "01234560462", "0583 491200",
            "negozio@modazeda.example", "www.modazeda.example", 2, 1});
    const QList<QStringList> magazzini = {
        {"00", "MODA ZEDA LUCCA", "Via Fillungo 120", "Lucca", "LU", "0583 491200"},
        {"01", "MODA ZEDA PISA", "Corso Italia 45", "Pisa", "PI", "050 502310"},
        {"02", "MODA ZEDA VIAREGGIO", "Viale Margherita 12", "Viareggio", "LU", "0584 430120"},
        {"MO", "MAGAZZINO ORDINI", "Via di Tiglio 8", "Lucca", "LU", "0583 491209"},
    };
    // The "MO" row is the warehouse that CreaNegozioDimostrativo sets as the session's
    // MagazzinoOrdini.
    for (const QStringList& m : magazzini)
        Inserisci(QStringLiteral("magaz"), {{"Sigla", m[0]}, {"Descrizione", m[1]}, {"Via", m[2]}, {"Città", m[3]}, {"Prov", m[4]}, {"Tel", m[5]}});
    for (const auto& [nome, pv] : QList<std::pair<QString, QString>>{{"GIULIA", "00"}, {"MARCO", "00"}, {"SARA", "01"}, {"LUCA", "02"}})
        Inserisci(QStringLiteral("venditore"), {{"Nome", nome}, {"PV", pv}});
    for (const auto& [nome, massimo] : QList<std::pair<QString, double>>{{"PE 2026", 30}, {"AI 2026", 20}, {"CONTINUATIVO", 10}})
        Inserisci(QStringLiteral("stagione"), {{"Nome", nome}, {"MaxS", massimo}});
    for (const QString& marca : marche)
        Inserisci(QStringLiteral("marche"), {{"COD", marca.left(2)}, {"Descr", marca}});
    for (const Categoria& c : categorie)
        Inserisci(QStringLiteral("categ"), {{"Codice", c.codice}, {"Descr", c.descrizione}, {"UM", "PZ"}, {"Aiva", 22.0}, {"TagClr", c.tabella}});
    for (const auto& [codice, descrizione] : QList<std::pair<QString, QString>>{{"REG", "Regular"}, {"SLIM", "Slim"}, {"OVER", "Oversize"}})
        Inserisci(QStringLiteral("udb"), {{"Codice", codice}, {"Descr", descrizione}});
    const QList<std::pair<QString, QString>> causali = {
        {"FATTURA VENDITA", "N"}, {"FATTURA ACQUISTO", "N"}, {"INCASSO", "E"}, {"PAGAMENTO", "U"},
        {"EMISSIONE EFFETTI", "E"}, {"EFFETTI RICEVUTI", "U"},
    };
    for (const auto& [descrizione, tipo] : causali)
        Inserisci(QStringLiteral("causpriman"), {{"Descr", descrizione}, {"Tipo", tipo}});
    for (auto t = tabelleTaglie.cbegin(); t != tabelleTaglie.cend(); ++t) {
        QStringList colonne{"ID"};
        QVariantList valori{t.key()};
        for (int i = 0; i < t.value().size(); ++i) {
            colonne << QStringLiteral("D%1").arg(i);
            valori << t.value()[i];
        }
        // For example, "UNICA" gives INSERT INTO tagclr (ID,D0) VALUES (?,?) bound to "UNICA" and
        // "TU".
        Esegui(QStringLiteral("INSERT INTO tagclr (%1) VALUES (%2)").arg(colonne.join(u','), QStringList(colonne.size(), "?").join(u',')), valori);
    }
}

struct ArticoloDemo {
    QString codice;
    QString descrizione;
    QString marca;
    QString categoria;
    QString stagione;
    QString tabella;
    QString fornitore;
    Money prezzo;
    Money costo;
};

struct VarianteDemo {
    int articolo;  // position in the list of articles
    int cc;
    int ct;
    QString taglia;
    QString colore;
    qlonglong barcode = 0;  // given by the database when the variant is written
};

struct Contatori {
    qlonglong Qta = 0, QtaA = 0, QtaV = 0, QtaO = 0, QtaRB = 0, QtaRF = 0;
    Money PrezM;
    double CoefM = 0;
    QDate DtUC;
};

// An invalid date becomes a null variant typed as QDate, so the column is written as NULL.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The shop being built. Movements go straight into the register as they are made up; what
// posting each of them one by one (RegistraMovimento) would do to the article counters and the
// variants' stock is added up in memory and written once at the end: a shop of tens of thousands
// of articles is then ready in seconds rather than after a few statements per movement.
struct Negozio {
    QList<ArticoloDemo> articoli;
    QList<VarianteDemo> varianti;
    QList<Contatori> contatori;                                  // per article
    QList<std::array<qlonglong, NumeroColonneMagazzino>> scorte;  // per variant
    std::unique_ptr<InserimentoMultiplo> registro;

    // Adds to the article's counters the stock effect of the movement type times its quantity, and
    // queues the register row.
    void registra(int variante, const Movimento& m)
    {
        const EffettoStock e = EffettoDi(m.Tipo);
        Contatori& c = contatori[varianti[variante].articolo];
        c.Qta += e.Qta * m.Qta;
        c.QtaA += e.QtaA * m.Qta;
        c.QtaV += e.QtaV * m.Qta;
        c.QtaO += e.QtaO * m.Qta;
        c.QtaRB += e.QtaRB * m.Qta;
        c.QtaRF += e.QtaRF * m.Qta;
        if (e.valoreAcquisto) {
            // A purchase value of zero means no history yet: value and quantity restart from this line.
            c.CoefM = c.PrezM == Money() ? m.Qta : c.CoefM + m.Qta;
            // For example, purchases of 3 pieces for 60 and then 2 for 40 leave CoefM 5 and PrezM
            // 100.
            c.PrezM = c.PrezM == Money() ? m.Totale : c.PrezM + m.Totale;
            c.DtUC = m.Data;
        }
        // Variant effects "V" and "RA" subtract the quantity, "R" and "A" add it, and any other
        // leaves the variant's stock alone.
        const int segno = e.variante == QStringLiteral("V") || e.variante == QStringLiteral("RA") ? -1
            : e.variante == QStringLiteral("R") || e.variante == QStringLiteral("A")             ? 1
                                                                                                  : 0;
        const auto magazzino = NumeroMagazzino(m.OrigPV);
        // Stock moves only for a movement with a size, whose store maps to a warehouse column
        // below NumeroColonneMagazzino.
        if (segno != 0 && !m.Tgl.trimmed().isEmpty() && magazzino && *magazzino < NumeroColonneMagazzino)
            scorte[variante][*magazzino] += segno * m.Qta;
        // The values follow the column list of the register built at the end of scriviArticoli,
        // one for one.
        registro->aggiungi({m.NR, data(m.Data), m.orario, m.AMPM, m.Tipo, m.Cliente, m.CodArt, varianti[variante].barcode, m.Desc, m.Tgl,
                            m.Clr, m.Stag, m.Qta, m.Prezzo.toDb(), m.Totale.toDb(), m.AIva, m.Contanti.toDb(), m.Pos.toDb(), m.Oper,
                            m.Forn, m.Marca, m.Categ, m.RigSco, m.PuntoV, m.OrigPV});
    }
};

void creaArticoli(Negozio& n, int quanti, QRandomGenerator& caso)
{
    const QStringList stagioni = {"PE 2026", "AI 2026", "CONTINUATIVO"};
    for (int a = 0; a < quanti; ++a) {
        const Categoria& c = categorie[a % std::size(categorie)];
        ArticoloDemo art;
        // For example, a=0 gives "MAG0001", and a=7, category 7 % 6 = 1, gives "CAM0008".
        art.codice = QStringLiteral("%1%2").arg(QString::fromLatin1(c.codice)).arg(a + 1, 4, 10, QChar(u'0'));
        art.marca = marche[caso.bounded(marche.size())];
        art.fornitore = fornitori[caso.bounded(fornitori.size())];
        art.stagione = stagioni[caso.bounded(stagioni.size())];
        art.categoria = QString::fromLatin1(c.codice);
        art.tabella = QString::fromLatin1(c.tabella);
        art.costo = Money::fromEuro(c.costoMinimo + caso.bounded(c.costoMinimo));
        // List price about two and a half times the cost, ending in ,90
        art.prezzo = Money::fromEuro((art.costo * 5).divided(2).rounded(0).units() / Money::Scala) - Money::fromCents(10);
        // The category name plus the brand's last word in lower case, e.g. "Chino denim".
        art.descrizione = QStringLiteral("%1 %2").arg(QString::fromUtf8(c.nomi[caso.bounded(4)]), art.marca.section(u' ', -1).toLower());
        const QStringList taglie = tabelleTaglie.value(art.tabella);
        // One-size articles get three colours, the others one to three.
        const int quantiColori = taglie.size() == 1 ? 3 : 1 + caso.bounded(3);
        const int primoColore = caso.bounded(colori.size());
        // Every colour is paired with every size. Colours are taken in a row from a random start
        // and wrap around, so "NUMERI" with two colours gives 14 variants.
        for (int cc = 0; cc < quantiColori; ++cc)
            for (int ct = 0; ct < taglie.size(); ++ct)
                n.varianti << VarianteDemo{int(n.articoli.size()), cc, ct, taglie[ct], colori[(primoColore + cc) % colori.size()]};
        n.articoli << art;
    }
    // The new elements start at zero: one set of counters per article, one stock row per variant.
    n.contatori.resize(n.articoli.size());
    n.scorte.resize(n.varianti.size());
}

// Articles and variants with no stock yet, numbered in the one barcode space they share: the
// articles first, then the variants.
void scriviArticoli(Negozio& n)
{
    // Numbers run on from NuovoCodiceBarre, and CodiceBarreAssegnato records the last one used.
    qlonglong numero = NuovoCodiceBarre();
    InserimentoMultiplo anag(QStringLiteral("anag"), {"CodBarre", "Codice", "Descrizione", "Marca", "Categ", "Stagione", "TabTag", "F1", "UM",
                                                      "Iva", "Acquisto", "Cons", "V1Iva", "V1", "RicLis", "PuntoV"});
    for (const ArticoloDemo& a : n.articoli)
        anag.aggiungi({numero++, a.codice, a.descrizione, a.marca, a.categoria, a.stagione, a.tabella, a.fornitore, "PZ", 22.0,
                       a.costo.toDb(), a.prezzo.toDb(), a.prezzo.toDb(), a.prezzo.percent(100.0 / 1.22).rounded(2).toDb(), 150.0, "00"});
    // Flushes the pending article rows before the variants are written.
    anag.svuota();
    InserimentoMultiplo tabTag(QStringLiteral("TabTag"), {"CodBarre", "Codice", "CC", "DC", "CT", "DT"});
    for (const VarianteDemo& v : n.varianti)
        tabTag.aggiungi({numero++, n.articoli[v.articolo].codice, v.cc, v.colore, v.ct, v.taglia});
    tabTag.svuota();
    CodiceBarreAssegnato(numero - 1);

    QHash<QString, int> articolo;
    for (int a = 0; a < n.articoli.size(); ++a)
        articolo.insert(n.articoli[a].codice, a);
    // Article, colour and size of a variant in one key (fewer than 1024 colours and sizes).
    const auto chiave = [](int a, int cc, int ct) { return (qlonglong(a) << 20) | (qlonglong(cc) << 10) | ct; };
    QHash<qlonglong, int> variante;
    for (int v = 0; v < n.varianti.size(); ++v)
        variante.insert(chiave(n.varianti[v].articolo, n.varianti[v].cc, n.varianti[v].ct), v);
    // Barcodes are matched back by article code, colour and size, since the database assigns them.
    // Rows of codes not generated here are skipped.
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT Codice, CC, CT, CodBarre FROM TabTag")); q.next();) {
        const auto a = articolo.constFind(q.value(0).toString());
        if (a == articolo.cend())
            continue;
        const auto v = variante.constFind(chiave(*a, q.value(1).toInt(), q.value(2).toInt()));
        if (v != variante.cend())
            n.varianti[*v].barcode = q.value(3).toLongLong();
    }
    // "desc" is quoted because DESC is an SQL keyword.
    n.registro = std::make_unique<InserimentoMultiplo>(
        QStringLiteral("movimenti"), QStringList{"NR", "Data", "orario", "AMPM", "Tipo", "Cliente", "CodArt", "CodBarre", "\"desc\"", "Tgl", "Clr",
                                                 "Stag", "Qta", "Prezzo", "Totale", "AIva", "Contanti", "Pos", "Oper", "Forn", "Marca",
                                                 "Categ", "RigSco", "PuntoV", "OrigPV"});
}

// Fills the fields every movement shares, cutting the description to 30 and the colour to 8
// characters. The caller sets NR, Cliente and the amounts.
Movimento riga(const Negozio& n, int variante, const QString& tipo, int qta, const QString& magazzino, const QDate& data, const QTime& ora)
{
    const VarianteDemo& v = n.varianti[variante];
    const ArticoloDemo& a = n.articoli[v.articolo];
    Movimento m;
    m.Tipo = tipo;
    m.Data = data;
    m.orario = OraTesto(ora);
    m.AMPM = TurnoDi(ora);
    m.CodArt = a.codice;
    m.Desc = a.descrizione.left(30);
    m.Tgl = v.taglia;
    m.Clr = v.colore.left(8);
    m.Stag = a.stagione;
    m.Qta = qta;
    m.AIva = 22;
    m.Forn = a.fornitore;
    m.Marca = a.marca;
    m.Categ = a.categoria;
    m.PuntoV = magazzino;
    m.OrigPV = magazzino;
    return m;
}

// Goods arrive six weeks before the working date, one delivery note per supplier and store.
void carica(Negozio& n, QHash<std::pair<int, QString>, int>& giacenze, QRandomGenerator& caso)
{
    const QDate arrivo = sessione().DataLavoro.addDays(-42);
    for (int v = 0; v < n.varianti.size(); ++v)
        for (const QString& negozio : {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")}) {
            const ArticoloDemo& a = n.articoli[n.varianti[v].articolo];
            // Each variant gets one to four pieces in each of the three stores.
            const int q = 1 + caso.bounded(4);
            Movimento m = riga(n, v, QStringLiteral("ACQUISTO"), q, negozio, arrivo, QTime(9, 0));
            // For example, the second supplier delivering to store "01" gives "DDT 102/01".
            m.NR = QStringLiteral("DDT %1/%2").arg(fornitori.indexOf(a.fornitore) + 101).arg(negozio);
            m.Cliente = a.fornitore;
            m.Prezzo = a.costo;
            m.Totale = a.costo * q;
            n.registra(v, m);
            // giacenze keeps, per variant and store, what vendi may still sell.
            giacenze[{v, negozio}] += q;
        }
}

// Four weeks of counter sales, a few returns and one supplier order.
void vendi(Negozio& n, QHash<std::pair<int, QString>, int>& giacenze, QRandomGenerator& caso)
{
    const QHash<QString, QStringList> operatori = {{"00", {"GIULIA", "MARCO"}}, {"01", {"SARA"}}, {"02", {"LUCA"}}};
    // For example, 400 variants give 10 receipts per store per day, and fewer than 120 give the
    // minimum of 2.
    const int scontriniAlGiorno = std::max(2, int(n.varianti.size() / 40));
    // The receipts take consecutive registration numbers: the first moves the counter and holds
    // it until the end of the work, the rest are added to it in one statement at the end.
    qlonglong primo = 0;
    qlonglong scontrini = 0;
    for (int giorno = 28; giorno >= 1; --giorno) {
        const QDate data = sessione().DataLavoro.addDays(-giorno);
        // Sundays (dayOfWeek 7) have no sales.
        if (data.dayOfWeek() == 7)
            continue;
        for (const QString& negozio : {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")})
            for (int s = 0; s < scontriniAlGiorno; ++s) {
                // Hours 9 to 18, minutes 0 to 59.
                const QTime ora(9 + caso.bounded(10), caso.bounded(60));
                const QString operatore = operatori[negozio][caso.bounded(operatori[negozio].size())];
                QList<std::pair<int, Movimento>> scontrino;
                for (int r = 1 + caso.bounded(3); r > 0; --r) {
                    const int v = caso.bounded(int(n.varianti.size()));
                    const Money prezzo = n.articoli[n.varianti[v].articolo].prezzo;
                    int& disponibili = giacenze[{v, negozio}];
                    if (disponibili <= 0)
                        continue;
                    const bool reso = caso.bounded(40) == 0;
                    Movimento m = riga(n, v, reso ? QStringLiteral("RESO") : QStringLiteral("VENDITA"), 1, negozio, data, ora);
                    m.Cliente = QStringLiteral("AL BANCO");
                    m.Oper = operatore;
                    m.RigSco = int(scontrino.size()) + 1;
                    m.Prezzo = prezzo;
                    m.Totale = prezzo;
                    (caso.bounded(2) ? m.Contanti : m.Pos) = prezzo;
                    scontrino << std::make_pair(v, m);
                    disponibili += reso ? 1 : -1;
                }
                if (scontrino.isEmpty())
                    continue;
                if (scontrini++ == 0)
                    primo = NuovoNrMov();
                // For example, if NuovoNrMov gives 500, the third receipt is numbered 502.
                const QString nr = QString::number(primo + scontrini - 1);
                for (auto& [v, m] : scontrino) {
                    m.NR = nr;
                    n.registra(v, m);
                }
            }
    }
    // With 10 receipts, the first moved the counter and this adds the other 9.
    if (scontrini > 1)
        Esegui(QStringLiteral("UPDATE NRMOV SET NumRCL = NumRCL + ?"), {scontrini - 1});
    const ArticoloDemo& ordinata = n.articoli.front();
    // Six pieces of variant 0, the first article's first variant, ordered for the orders warehouse
    // three days before the working date.
    Movimento ordine = riga(n, 0, QStringLiteral("ORDINE"), 6, sessione().MagazzinoOrdini.trimmed(), sessione().DataLavoro.addDays(-3), QTime(11, 0));
    ordine.NR = QStringLiteral("ORD 1");
    ordine.Cliente = ordinata.fornitore;
    ordine.Prezzo = ordinata.costo;
    ordine.Totale = ordinata.costo * 6;
    n.registra(0, ordine);
}

void scriviGiacenze(Negozio& n)
{
    // Flushes the movements still queued before the counters are written.
    n.registro->svuota();
    AggiornamentoMultiplo conti(QStringLiteral("anag"), QStringLiteral("Codice"),
                                {"Qta", "QtaA", "QtaV", "QtaO", "QtaRB", "QtaRF", "PrezM", "CoefM", "DtUC"});
    for (int a = 0; a < n.articoli.size(); ++a) {
        const Contatori& c = n.contatori[a];
        conti.aggiungi(n.articoli[a].codice, {c.Qta, c.QtaA, c.QtaV, c.QtaO, c.QtaRB, c.QtaRF, c.PrezM.toDb(), c.CoefM, data(c.DtUC)});
    }
    conti.concludi();
    QStringList colonne;
    // One column per warehouse index, in the same order as each variant's stock array.
    for (int mg = 0; mg < NumeroColonneMagazzino; ++mg)
        colonne << ColonnaMagazzino(mg);
    AggiornamentoMultiplo scorte(QStringLiteral("TabTag"), QStringLiteral("CodBarre"), colonne);
    for (int v = 0; v < n.varianti.size(); ++v) {
        QVariantList quantita;
        for (qlonglong q : n.scorte[v])
            quantita << q;
        scorte.aggiungi(n.varianti[v].barcode, quantita);
    }
    scorte.concludi();
}

} // namespace

QString CreaNegozioDimostrativo(int articoli)
{
    // Refuses any archive that already has articles.
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toLongLong() > 0)
        return QStringLiteral("L'ARCHIVIO CONTIENE GIA' DEGLI ARTICOLI: IL NEGOZIO DIMOSTRATIVO SI CREA SOLO IN UN ARCHIVIO VUOTO");
    Sessione& s = sessione();
    const QString ini = s.fileConfigurazione();
    // The store settings go to the configuration file and the session before any database work.
    // The first write that fails stops everything.
    for (const auto& [chiave, valore] : QList<std::pair<QString, QString>>{{"Codice", "00"}, {"Descrizione", "00"}, {"Abbigliamento", "S"}, {"Ordini", "MO"}})
        if (!ScriviIni(ini, QStringLiteral("PUNTO VENDITA"), chiave, valore))
            return QStringLiteral("IMPOSSIBILE SCRIVERE ") + ini;
    s.NumeroPV = QStringLiteral("00");
    s.SiglaPV = QStringLiteral("00");
    s.Abbigliamento = true;
    s.MagazzinoOrdini = QStringLiteral("MO");

    // The fixed seed repeats the same random choices on every run.
    QRandomGenerator caso(2026);
    Transazione t;
    creaAnagrafiche();
    // Runs after the warehouses are inserted, so the session knows them before NumeroMagazzino and
    // ColonnaMagazzino are used.
    CaricaMagazzini(s);
    Negozio negozio;
    creaArticoli(negozio, articoli, caso);
    scriviArticoli(negozio);
    QHash<std::pair<int, QString>, int> giacenze;
    carica(negozio, giacenze, caso);
    vendi(negozio, giacenze, caso);
    scriviGiacenze(negozio);
    // Everything from creaAnagrafiche onward is confirmed here together.
    t.conferma();
    return {};
}
