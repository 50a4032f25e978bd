/*
 * Reads and writes the company heading record and the workstation settings kept in the
 * configuration file, and assembles the letterhead printed on lists. The company data lives in the
 * single row of intesta, read with LeggiIntestazione and written by SalvaIntestazione inside one
 * transaction. The workstation settings travel as an ImpostazioniPostazione: LeggiImpostazioni
 * fills it from the file, ScriviImpostazioni writes it back, and AggiornaSessione copies it into
 * the session. LeggiCartaIntestata combines the session's store, the company record, the working
 * date and an optional LOGO.BMP into one CartaIntestata.
 */
#include "tables/Azienda.h"

#include "core/Configurazione.h"
#include "core/Ini.h"
#include "core/Testo.h"
#include "pdf/ImmagineBmp.h"
#include "uscita/CartaIntestata.h"

#include <QFile>
#include <cmath>

const QString CodicePrezziPredefinito = QStringLiteral("-NUOVAMERCI/");

QStringList ModelliRegistratore()
{
    return {"No", "Capri", "Libeccio/Scirocco", "Speed", "Micropos", "MCT PrintF", "RCH Spot", "RCH Over"};
}

std::optional<QSqlRecord> LeggiIntestazione()
{
    return PrimaRiga(QStringLiteral("SELECT * FROM intesta"));
}

std::optional<QString> SalvaIntestazione(const Campi& campi)
{
    // The length check runs before the transaction opens, so a field that is too long leaves the
    // table untouched.
    if (const auto campo = CampoTroppoLungo(QStringLiteral("intesta"), campi))
        return campo;
    QStringList nomi;
    QVariantList valori;
    for (const auto& [nome, valore] : campi) {
        nomi << nome;
        valori << valore;
    }
    // Without a WHERE clause the UPDATE sets every row, which is the one company row. With the
    // names Titol and Tel the statement becomes "UPDATE intesta SET Titol = ?, Tel = ?", and the
    // values bind in the same order.
    Transazione t;
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM intesta")).toLongLong() == 0)
        Esegui(QStringLiteral("INSERT INTO intesta (%1) VALUES (%2)").arg(nomi.join(u','), QStringList(nomi.size(), QStringLiteral("?")).join(u',')), valori);
    else
        Esegui(QStringLiteral("UPDATE intesta SET %1").arg(nomi.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?")), valori);
    t.conferma();
    return std::nullopt;
}

int DecimaliScelti(bool treDecimali, bool quattroDecimali)
{
    return quattroDecimali ? 4 : treDecimali ? 3 : 2;
}

QString CartellaScontrinoProposta(int modello, const QString& cartellaApp)
{
    // The drivers of these printers read their command files from a fixed folder of theirs; off
    // Windows the same folder names are proposed inside the program folder.
#ifdef Q_OS_WIN
    Q_UNUSED(cartellaApp);
    if (modello == 1)
        return QStringLiteral("C:\\Programmi\\FseDrivers\\Engine\\R002410\\tickets\\1\\  ");
    // By the positions in ModelliRegistratore, models 4 to 7 are Micropos, MCT PrintF, RCH Spot
    // and RCH Over, and they share one folder.
    if (modello >= 4 && modello <= 7)
        return QStringLiteral("C:\\Multidriver\\");
#else
    // cartellaApp is joined directly to the folder name, so it must already end with a separator,
    // as it does for LOGO.BMP below.
    if (modello == 1)
        return cartellaApp + QStringLiteral("FseDrivers/Engine/R002410/tickets/1/");
    if (modello >= 4 && modello <= 7)
        return cartellaApp + QStringLiteral("Multidriver/");
#endif
    return {};
}

ImpostazioniPostazione LeggiImpostazioni(const QString& fileIni)
{
    const FileIni ini(fileIni);
    auto leggi = [&ini](const char* sezione, const char* chiave) {
        return ini.valore(QString::fromUtf8(sezione), QString::fromUtf8(chiave)).value_or(QString());
    };
    ImpostazioniPostazione i;
    // A missing key is read as empty text; numbers are rounded to the nearest integer, so a stored
    // "2" gives model 2.
    i.modello = int(std::lround(ValoreNumerico(leggi("MISURATORE FISCALE", "Codice"))));
    i.porta = int(std::lround(ValoreNumerico(leggi("MISURATORE FISCALE", "Porta"))));
    i.ip = leggi("MISURATORE FISCALE", "IP");
    i.percorsoScontrino = leggi("MISURATORE FISCALE", "Percorso");
    i.rigo1 = leggi("MISURATORE FISCALE", "1° RIGO");
    i.rigo2 = leggi("MISURATORE FISCALE", "2° RIGO");
    i.bustaDescrizione = leggi("BUSTA SPESA", "DESCRIZIONE");
    i.bustaImporto = leggi("BUSTA SPESA", "IMPORTO");
    i.stampanteTicket = leggi("STAMPA TICKET", "Stampante");
    i.magazzinoOrdini = leggi("PUNTO VENDITA", "Ordini");
    i.serverSmtp = leggi("EMAIL", "SMTP");
    i.nomeMittente = leggi("EMAIL", "NOME");
    i.emailMittente = leggi("EMAIL", "EMAIL");
    // Rounding is on only when the stored value is exactly 1; any other text turns it off.
    i.usaArrotonda = ValoreNumerico(leggi("ARROTONDA", "S/N")) == 1.0;
    i.scontoMassimo = ValoreNumerico(leggi("CASSA", "MAX"));
    return i;
}

namespace {

// These are Speed, MCT PrintF and RCH Over, the models that print the two custom receipt lines.
bool stampaRighePersonali(int modello)
{
    return modello == 3 || modello == 5 || modello == 7;
}

} // namespace

bool ScriviImpostazioni(const QString& fileIni, const ImpostazioniPostazione& i)
{
    FileIni ini(fileIni);
    QList<std::array<QString, 3>> chiavi = {
        {"MISURATORE FISCALE", "Codice", QString::number(i.modello)},
        {"MISURATORE FISCALE", "Percorso", i.percorsoScontrino},
        {"MISURATORE FISCALE", "Porta", QString::number(i.porta)},
    };
    // The IP key is written only for the network port 99; on a COM port the value already in the
    // file is not touched.
    if (i.porta == 99)
        chiavi.append({"MISURATORE FISCALE", "IP", i.ip});
    if (stampaRighePersonali(i.modello)) {
        chiavi.append({"MISURATORE FISCALE", "1° RIGO", i.rigo1});
        chiavi.append({"MISURATORE FISCALE", "2° RIGO", i.rigo2});
    }
    chiavi += QList<std::array<QString, 3>>{
        {"BUSTA SPESA", "DESCRIZIONE", i.bustaDescrizione},
        {"BUSTA SPESA", "IMPORTO", i.bustaImporto},
        {"STAMPA TICKET", "Stampante", i.stampanteTicket},
        {"PUNTO VENDITA", "Ordini", i.magazzinoOrdini},
        {"EMAIL", "SMTP", i.serverSmtp},
        {"EMAIL", "NOME", i.nomeMittente},
        {"EMAIL", "EMAIL", i.emailMittente},
        {"ARROTONDA", "S/N", i.usaArrotonda ? QStringLiteral("1") : QStringLiteral("0")},
        {"CASSA", "MAX", QString::number(i.scontoMassimo)},
    };
    // Writing stops at the first key that fails and returns false without trying the keys after
    // it.
    for (const auto& [sezione, chiave, valore] : chiavi)
        if (!ini.scrivi(sezione, chiave, valore.trimmed()))
            return false;
    return true;
}

void CompletaBustaSpesa(const QString& fileIni)
{
    const ImpostazioniPostazione i = LeggiImpostazioni(fileIni);
    FileIni ini(fileIni);
    if (i.bustaDescrizione.isEmpty())
        ini.scrivi(QStringLiteral("BUSTA SPESA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("SACCO RIUTIL.USO N/ALIM."));
    if (i.bustaImporto.isEmpty())
        ini.scrivi(QStringLiteral("BUSTA SPESA"), QStringLiteral("IMPORTO"), QStringLiteral("0,01"));
}

void AggiornaSessione(Sessione& s, const ImpostazioniPostazione& i, int decimali)
{
    s.Decimali = decimali;
    // lround rounds halves away from zero, so a ceiling of 12.5 becomes 13.
    s.ScontoMassimo = int(std::lround(i.scontoMassimo));
    // The warehouse code is padded or cut to exactly two characters: "A" becomes "A " and "ABC"
    // becomes "AB".
    s.MagazzinoOrdini = i.magazzinoOrdini.trimmed().leftJustified(2, u' ', true);
    // Other models leave the session's receipt lines as they were.
    if (stampaRighePersonali(i.modello)) {
        s.Rigo1 = i.rigo1.trimmed();
        s.Rigo2 = i.rigo2.trimmed();
    }
    RileggiImpostazioniCassa(s);
}

QString CampoIntestazione(const std::optional<QSqlRecord>& azienda, const char* campo)
{
    return azienda ? TestoPulito(azienda->value(QLatin1String(campo))) : QString();
}

QStringList RigheIntestazione(const std::optional<QSqlRecord>& azienda)
{
    const auto campo = [&azienda](const char* nome) { return CampoIntestazione(azienda, nome); };
    // Without a record the separators remain, so the third line is two spaces and the fourth is
    // "Tel: - Fax: ".
    return {
        campo("Titol"),
        campo("Indiriz"),
        campo("Cap") + u' ' + campo("Citta") + u' ' + campo("Prov"),
        QStringLiteral("Tel:") + campo("Tel") + QStringLiteral(" - Fax: ") + campo("Fax"),
        QStringLiteral("Partita Iva: ") + campo("Piva"),
    };
}

ImpostazioniPdf ImpostazioniPdfPostazione()
{
    return {sessione().CartellaApp, sessione().FontBase};
}

CartaIntestata LeggiCartaIntestata(const QString& titoloDocumento, const QString& titolo)
{
    const Sessione& s = sessione();
    CartaIntestata c;
    c.titoloDocumento = titoloDocumento;
    c.titolo = titolo;
    const Magazzino negozio = s.magazzino(s.posizionePV());
    c.negozio = negozio.Descrizione;
    // The list keeps street, city and province in one line, with the brackets of the province
    // even when all three are missing.
    if (!QString(negozio.Indirizzo).remove(QStringLiteral("()")).trimmed().isEmpty())
        c.sedeOperativa = QStringLiteral("S.Op. ") + negozio.Indirizzo;
    const auto azienda = LeggiIntestazione();
    c.azienda = RigheIntestazione(azienda);
    c.citta = CampoIntestazione(azienda, "Citta");
    c.sito = CampoIntestazione(azienda, "Sito");
    c.mail = CampoIntestazione(azienda, "Mail");
    c.dataLavoro = s.DataLavoro.toString(QStringLiteral("dd/MM/yyyy"));
    c.impostazioni = ImpostazioniPdfPostazione();
    const QString logo = s.CartellaApp + QStringLiteral("LOGO.BMP");
    // The logo is used only when the BMP can be read and has a positive size; otherwise the
    // letterhead has no logo.
    if (QFile::exists(logo)) {
        if (const auto bmp = LeggiFileBmp(logo); bmp && bmp->larghezza > 0 && bmp->altezza > 0) {
            c.logo = logo;
            c.puntiLogoX = bmp->larghezza;
            c.puntiLogoY = bmp->altezza;
        }
    }
    return c;
}
