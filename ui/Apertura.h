#pragma once

#include <QString>
#include <functional>

class QWidget;

// The screens one area opens over another area's, by name: the program says once how each opens
// (RegistraFinestre in app/), so a screen includes only ui/ and its own area.
enum class Finestra {
    SchedaArticolo,    // the article screen; argomento: a code typed that names no article yet
    CaricoArticolo,    // the goods receipt on the article whose code is argomento
    Clienti,           // customers and suppliers
    Categorie,         // the merchandise categories
    TabellaTaglie,     // the size tables
    TabellaCodici,     // a code/description table; argomento: its descriptor's name
    Matricole,         // the serial numbers of the article whose code is argomento
    Venditori,         // the operators
    RegistroMovimenti, // the movement register on one article; argomento: its code
    RegistroArticolo,  // one article's movements in this store; argomento: its code
    EtichetteArticolo, // how many labels of the article whose code is argomento, on the roll printer
    MovimentiOperatore, // the day's movements of the operator named by argomento
};

using Apertura = std::function<void(QWidget* padre, const QString& argomento)>;
void RegistraFinestra(Finestra finestra, Apertura apertura);
// Opens the screen modally over padre and returns when it is closed. One that nobody registered
// says that the function is not available.
void ApriFinestra(Finestra finestra, QWidget* padre, const QString& argomento = {});
