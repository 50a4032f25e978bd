#include "app/screens/CreaCassa.h"

#include "documents/screens/GestDoc.h"
#include "pos/screens/RegCassa.h"

RegCassa* CreaCassa(QWidget* padre)
{
    auto* cassa = new RegCassa(QString(), padre);
    // The document written from the cart opens at once, to be completed and printed.
    cassa->collegaDocumento([cassa](int numeroTipo, qlonglong numero) {
        GestDoc documenti(cassa);
        if (documenti.apriNumero(numeroTipo, numero))
            documenti.exec();
    });
    return cassa;
}
