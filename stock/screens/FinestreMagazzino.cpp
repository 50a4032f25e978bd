/*
 * Tells the shared window opener how each warehouse screen is built when another area asks for it.
 * Each entry opens the screen modally, passes the caller's code before it is shown and returns an
 * empty string, except the size-table choice, which returns what was picked.
 */
#include "stock/screens/FinestreMagazzino.h"

#include "core/Sessione.h"
#include "stock/screens/FrmMov.h"
#include "stock/screens/ListNew.h"
#include "stock/screens/Movime.h"
#include "stock/screens/Scetag.h"
#include "stock/screens/TabTaglie.h"
#include "ui/Apertura.h"

void RegistraFinestreMagazzino()
{
    // The article card receives the code as a hand-over, which it takes the first time its search
    // field gets focus.
    RegistraFinestra(Finestra::SchedaArticolo, [](QWidget* padre, const QString& codice) {
        ListNew scheda(padre);
        scheda.setCodicePassato(codice);
        scheda.exec();
        return QString();
    });
    RegistraCreazione(Finestra::TabellaTaglie, CreaSchermata<TabTaglie>);
    // The only entry here whose answer is not empty: whatever the table picker reports as chosen.
    RegistraFinestra(Finestra::SceltaTabellaTaglie, [](QWidget* padre, const QString&) {
        Scetag scelta(padre);
        scelta.exec();
        return scelta.scelta();
    });
    RegistraFinestra(Finestra::RegistroMovimenti, [](QWidget* padre, const QString& codice) {
        Movime registro(padre);
        registro.setCodiceArt(codice);
        registro.exec();
        return QString();
    });
    // Same register as RegistroMovimenti, but the store is fixed to this session's store before
    // the article code is given.
    RegistraFinestra(Finestra::RegistroArticolo, [](QWidget* padre, const QString& codice) {
        Movime registro(padre);
        registro.impostaNegozio(sessione().SiglaPV);
        registro.setCodiceArt(codice);
        registro.exec();
        return QString();
    });
    RegistraFinestra(Finestra::MovimentiOperatore, [](QWidget* padre, const QString& operatore) {
        FrmMov movimenti(padre);
        movimenti.setOperCorrente(operatore);
        movimenti.exec();
        return QString();
    });
}
