#include "app/screens/Finestre.h"

#include "accounts/screens/FClienti.h"
#include "core/Sessione.h"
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
#include "tables/screens/TabellaAnagrafica.h"
#include "ui/Apertura.h"

namespace {

template <class Schermata>
void apri(QWidget* padre, const QString&)
{
    Schermata(padre).exec();
}

} // namespace

void RegistraFinestre()
{
    RegistraFinestra(Finestra::SchedaArticolo, [](QWidget* padre, const QString& codice) {
        ListNew scheda(padre);
        scheda.setCodicePassato(codice);
        scheda.exec();
    });
    RegistraFinestra(Finestra::CaricoArticolo, [](QWidget* padre, const QString& codice) {
        Acquisto carico(padre);
        carico.RicArt(codice);
        carico.exec();
    });
    RegistraFinestra(Finestra::Clienti, apri<FClienti>);
    RegistraFinestra(Finestra::Categorie, apri<Catego>);
    RegistraFinestra(Finestra::TabellaTaglie, apri<TabTaglie>);
    RegistraFinestra(Finestra::Venditori, apri<Venditore>);
    RegistraFinestra(Finestra::TabellaCodici, [](QWidget* padre, const QString& nome) {
        TabellaAnagrafica tabella(*Descrittore(nome), padre);
        tabella.exec();
    });
    RegistraFinestra(Finestra::Matricole, [](QWidget* padre, const QString& codice) { GestMatr(codice, padre).exec(); });
    RegistraFinestra(Finestra::RegistroMovimenti, [](QWidget* padre, const QString& codice) {
        Movime registro(padre);
        registro.setCodiceArt(codice);
        registro.exec();
    });
    RegistraFinestra(Finestra::EtichetteArticolo, [](QWidget*, const QString& codice) { EtichetteArticoloQL(codice); });
    RegistraFinestra(Finestra::RegistroArticolo, [](QWidget* padre, const QString& codice) {
        Movime registro(padre);
        registro.impostaNegozio(sessione().SiglaPV);
        registro.setCodiceArt(codice);
        registro.exec();
    });
    RegistraFinestra(Finestra::MovimentiOperatore, [](QWidget* padre, const QString& operatore) {
        FrmMov movimenti(padre);
        movimenti.setOperCorrente(operatore);
        movimenti.exec();
    });
}
