#include "pos/VoceCassa.h"

#include "core/Testo.h"
#include "pos/RegolePrezzi.h"

#include <algorithm>

int LarghezzaDescrizioneBreve(int modelloRegistratore)
{
    return modelloRegistratore == 3 ? 20 : modelloRegistratore == 5 ? 25 : 15;
}

void VoceCassa::svuota(const QString& siglaPV)
{
    *this = VoceCassa();
    magazzinoOrigine = siglaPV;
}

void VoceCassa::iniziaGenerica()
{
    generica = true;
    codice = QStringLiteral("!");
    iva = 22;
    reparto = QStringLiteral("01");
}

void VoceCassa::compilaDaArticolo(const QSqlRecord& a, const ImpostazioniVoce& imp)
{
    auto soldi = [&a](const char* campo) { return Money::fromDb(a.value(QString::fromLatin1(campo))); };
    auto numero = [&a](const char* campo) { return a.value(QString::fromLatin1(campo)).toDouble(); };
    auto testo = [&a](const char* campo) { return TestoPulito(a.value(QString::fromLatin1(campo))); };

    codice = testo("Codice");
    descrizione = testo("Descrizione").left(40);
    quantita = 1;
    prezziVendita = {soldi("V1Iva"), soldi("V2Iva"), soldi("V3Iva"), soldi("V4Iva")};
    iva = numero("Iva");
    costoIva = soldi("Acquisto") + soldi("Acquisto").percent(iva);

    const Money proposto = prezziVendita[std::size_t(std::clamp(imp.indiceListino, 0, 3))];
    if (imp.autoConsumo) {
        listino = prezzo = costoIva;
    } else if (imp.usaListino) {
        listino = std::max(soldi("Cons"), prezziVendita[0]);
        prezzo = proposto;
    } else {
        listino = prezzo = proposto;
    }
    if (listino.isZero())
        listino = prezzo;
    // What the card proposes: typing another list price asks whether to override it.
    listinoScheda = listino;
    scontoEuro = listino - prezzo;
    percento = PercentoSconto(listino - scontoEuro, listino, quantita).value_or(0);
    sc1 = numero("Sc1");
    if (imp.scontoFisso != 0)
        percento = std::max(sc1, imp.scontoFisso);

    reparto = testo("RepRg");
    if (reparto.isEmpty())
        reparto = QStringLiteral("01");
    tabellaTaglie = testo("TabTag");
    if (tabellaTaglie.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0)
        tabellaTaglie.clear();
    fornitore = testo("F1");
    marca = testo("Marca");
    stagione = testo("Stagione");
    categoria = testo("Categ");
    qta = numero("Qta");
    qtaN = numero("QtaN");
    scorta = numero("Scorta");
}

QString VoceCassa::rigaCosto() const
{
    const QString costo = QString::number(double(costoIva.rounded().units()) / Money::Scala, 'f', 2).remove(u'.');
    return QStringLiteral("F10*") + TestoNumero(qtaN) + QStringLiteral("I* *") + costo + QStringLiteral("*I");
}

bool VoceCassa::listinoDaConfermare() const
{
    return listino > Money() && !generica && listino != listinoScheda;
}

void VoceCassa::confermaListino(bool forza, bool arrotonda)
{
    if (generica || forza)
        listinoScheda = listino;
    else if (listinoDaConfermare())
        listino = listinoScheda;
    listino = ArrotondaPrezzo(listino, arrotonda);
}

void VoceCassa::ricalcolaDalPrezzo()
{
    if (listino - prezzo == scontoEuro)
        return;
    percento = PercentoSconto(prezzo, listino, quantita).value_or(0);
    scontoEuro = listino - prezzo;
}

void VoceCassa::confermaPrezzo(bool arrotonda)
{
    if (listino.isZero())
        listino = prezzo;
    ricalcolaDalPrezzo();
    prezzo = ArrotondaPrezzo(prezzo, arrotonda);
}

void VoceCassa::lasciaPrezzo()
{
    if (listino > Money())
        ricalcolaDalPrezzo();
}

void VoceCassa::lasciaScontoEuro()
{
    if (percento == 0)
        percento = PercentoSconto(listino - scontoEuro, listino, quantita).value_or(0);
    prezzo = PrezzoDaPercento(listino, percento);
    scontoEuro = Money();
}

void VoceCassa::applicaPercento()
{
    prezzo = PrezzoDaPercento(listino, percento);
    scontoEuro = listino - prezzo;
}

void VoceCassa::confermaSecondoPercento()
{
    if (secondoPercento == 0)
        return;
    percento = ArrotondaPercento(ComponiPercento(percento, secondoPercento));
    secondoPercento = 0;
}

bool VoceCassa::controllaTetto(int massimo, const QString& password, double massimoStagione,
                               const std::function<QString()>& chiediPassword, const std::function<void(const QString&)>& avvisa)
{
    auto rifiuta = [this] {
        percento = 0;
        return false;
    };
    if (percento > massimo && !password.isEmpty() && chiediPassword() != password)
        return rifiuta();
    if (massimoStagione > 0 && percento > massimoStagione) {
        if (password.isEmpty()) {
            avvisa(QStringLiteral("SUPERATO IL TETTO MASSIMO DI SCONTO RIMODULARE"));
            return rifiuta();
        }
        if (chiediPassword() != password)
            return rifiuta();
    }
    return true;
}

EsitoVoce VoceCassa::preparaRiga(bool reso, const QString& operatore, const ImpostazioniVoce& imp, RigaCarrello& riga)
{
    if (!tabellaTaglie.isEmpty() && barcode == 0 && !codice.isEmpty() && !generica)
        return EsitoVoce::SelezionareTaglia;
    if (quantita == 0)
        return EsitoVoce::Quantita;
    if (prezzo.isZero() && !prezzoCancelletto)
        return EsitoVoce::ImportoZero;
    if (prezzoCancelletto)
        prezzo = Money();
    if (listino.isZero())
        listino = prezzo;
    if (scontoEuro < Money()) {
        listino = prezzo;
        percento = 0;
        scontoEuro = Money();
    } else if (percento == 0) {
        percento = PercentoSconto(prezzo, listino, quantita).value_or(0);
    } else if (scontoEuro.isZero()) {
        // From the list price: the percent is taken off once, whatever the price field showed.
        applicaPercento();
    }

    riga = RigaCarrello();
    riga.tipo = reso ? QStringLiteral("R") : QStringLiteral(" ");
    riga.codice = codice;
    riga.descrizione = descrizione;
    riga.descrizioneBreve = descrizione.leftJustified(LarghezzaDescrizioneBreve(imp.modelloRegistratore), u' ', true);
    riga.quantita = quantita;
    riga.taglia = taglia;
    riga.colore = colore;
    riga.barcode = barcode;
    riga.barcodeCella = barcodeCella;
    riga.listino = reso ? -listino : listino;
    riga.percento = percento;
    riga.sconto = scontoEuro.times(quantita);
    riga.iva = iva;
    riga.reparto = reparto;
    riga.operatore = operatore;
    riga.magazzinoOrigine = magazzinoOrigine;
    riga.fornitore = fornitore;
    riga.marca = marca;
    riga.stagione = stagione;
    riga.bloccato = bloccato;
    return EsitoVoce::Aggiunta;
}
