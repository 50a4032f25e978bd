#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The screens one area opens over another area's, by name: each area says once how its own open
// (its Registra... function, called by the program at start-up), so a screen includes only ui/
// and its own area.
enum class Finestra {
    SchedaArticolo,    // the article screen; argomento: a code typed that names no article yet
    CaricoArticolo,    // the goods receipt on the article whose code is argomento
    Clienti,           // customers and suppliers
    Categorie,         // the merchandise categories
    TabellaTaglie,     // the size tables
    SceltaTabellaTaglie, // the chooser of a size table for an article whose own is missing; the code chosen
    TabellaCodici,     // a code/description table; argomento: its descriptor's name
    Matricole,         // the serial numbers of the article whose code is argomento; the one chosen
    Venditori,         // the operators
    RegistroMovimenti, // the movement register on one article; argomento: its code
    RegistroArticolo,  // one article's movements in this store; argomento: its code
    EtichetteArticolo, // how many labels of the article whose code is argomento, on the roll printer
    MovimentiOperatore, // the day's movements of the operator named by argomento
    Documento,         // one document to complete; argomento: "kind number/document number"
    Cassa,             // the till, with what it hands over to the documents screen
    Stampe,            // the reports of the menu's "STAMPE"
};

// Opens the screen and returns, once it is closed, what the user chose in it (empty: nothing).
using Apertura = std::function<QString(QWidget* padre, const QString& argomento)>;
void RegistraFinestra(Finestra finestra, Apertura apertura);
// A screen that needs no argument may be registered by how it is built instead: it then opens
// modally as well, or shows without waiting (the caller owns it).
using Creazione = std::function<QDialog*(QWidget* padre)>;
void RegistraCreazione(Finestra finestra, Creazione creazione);
// How a screen that takes only its parent is built, for RegistraCreazione.
template <class Schermata>
QDialog* CreaSchermata(QWidget* padre)
{
    return new Schermata(padre);
}

// Opens the screen modally over padre; what the user chose in it, once closed. One that nobody
// registered says that the function is not available.
QString ApriFinestra(Finestra finestra, QWidget* padre, const QString& argomento = {});
// The screen built, not shown; nullptr (and the message) when it is not registered by how it is built.
QDialog* CreaFinestra(Finestra finestra, QWidget* padre);

// What a screen tells the others without knowing them: the program says once what follows.
enum class Avviso {
    RitornoAlMenu, // the user went back to the main menu from the article screen
};
void SuAvviso(Avviso avviso, std::function<void()> seguito);
void Avvisa(Avviso avviso);
