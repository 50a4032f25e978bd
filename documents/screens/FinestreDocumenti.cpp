/*
 * Registers the document window: a key "type/number" opens that document in a modal GestDoc, shown
 * only when found, and always returns an empty string.
 */
#include "documents/screens/FinestreDocumenti.h"

#include "documents/screens/GestDoc.h"
#include "ui/Apertura.h"

void RegistraFinestreDocumenti()
{
    RegistraFinestra(Finestra::Documento, [](QWidget* padre, const QString& documento) {
        GestDoc documenti(padre);
        if (documenti.apriNumero(documento.section(u'/', 0, 0).toInt(), documento.section(u'/', 1, 1).toLongLong()))
            documenti.exec();
        return QString();
    });
}
