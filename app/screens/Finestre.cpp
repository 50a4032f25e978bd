/*
 * Registers, for each Finestra key, how that screen is opened. Most entries build a modal dialog
 * on the stack, run it, and return an empty string. Matricole instead returns the user's choice.
 * Clienti, Categorie, TabellaTaglie and Venditori are registered only as builders, so their
 * callers decide how to show them. It also hands the till its four fiscal-printer functions and
 * clears the goods receipt's remembered header on return to the menu.
 */
#include "app/screens/Finestre.h"

#include "accounts/screens/FClienti.h"
#include "core/Sessione.h"
#include "fiscal/screens/StampanteFiscale.h"
#include "labels/screens/Form3.h"
#include "labels/screens/Venditore.h"
#include "purchasing/screens/Acquisto.h"
#include "stock/screens/FrmMov.h"
#include "stock/screens/ListNew.h"
#include "stock/screens/Movime.h"
#include "stock/screens/TabTaglie.h"
#include "tables/Descrittori.h"
#include "tables/screens/Catego.h"
#include "tables/screens/GestMatr.h"
#include "ui/screens/TabellaAnagrafica.h"
#include "ui/Apertura.h"
#include "ui/MisuratoreCassa.h"

namespace {

// Allocates the screen with the given parent and returns it without showing it.
template <class Schermata>
QDialog* crea(QWidget* padre)
{
    return new Schermata(padre);
}

} // namespace

void RegistraFinestre()
{
    RegistraFinestra(Finestra::SchedaArticolo, [](QWidget* padre, const QString& codice) {
        ListNew scheda(padre);
        scheda.setCodicePassato(codice);
        scheda.exec();
        return QString();
    });
    RegistraFinestra(Finestra::CaricoArticolo, [](QWidget* padre, const QString& codice) {
        Acquisto carico(padre);
        carico.RicArt(codice);
        carico.exec();
        return QString();
    });
    RegistraCreazione(Finestra::Clienti, crea<FClienti>);
    RegistraCreazione(Finestra::Categorie, crea<Catego>);
    RegistraCreazione(Finestra::TabellaTaglie, crea<TabTaglie>);
    RegistraCreazione(Finestra::Venditori, crea<Venditore>);
    RegistraFinestra(Finestra::TabellaCodici, [](QWidget* padre, const QString& nome) {
        // The name must be one Descrittore knows, since its result is dereferenced directly.
        TabellaAnagrafica tabella(*Descrittore(nome), padre);
        tabella.exec();
        return QString();
    });
    RegistraFinestra(Finestra::Matricole, [](QWidget* padre, const QString& codice) {
        GestMatr matricole(codice, padre);
        matricole.exec();
        return matricole.scelta();
    });
    RegistraFinestra(Finestra::RegistroMovimenti, [](QWidget* padre, const QString& codice) {
        Movime registro(padre);
        registro.setCodiceArt(codice);
        registro.exec();
        return QString();
    });
    // No parent is used here: the labels for the code are printed directly.
    RegistraFinestra(Finestra::EtichetteArticolo, [](QWidget*, const QString& codice) {
        EtichetteArticoloQL(codice);
        return QString();
    });
    // The same register as RegistroMovimenti, but restricted to the current store through SiglaPV.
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
    ImpostaMisuratoreCassa({EmettiScontrinoDallaCassa, ChiusuraFiscale, ApreCassetto, AnnullaScontrino});
    // The goods receipt keeps its header for the next opening only while the user works on.
    SuAvviso(Avviso::RitornoAlMenu, [] { Acquisto::DimenticaTestata(); });
}
