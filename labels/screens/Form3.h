#pragma once

#include "labels/Etichette.h"
#include "labels/StampaEtichette.h"

#include <QDialog>
#include <QSqlRecord>
#include <functional>
#include <optional>

class GrigliaGiacenze;
class ModelloLayout;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPrinter;
class QTableView;

// How the sheets find their printer: the print dialog, where the user may also choose a PDF
// file. Returns false when the user cancelled. Replaceable, so that tests print to a file.
using SceltaStampante = std::function<bool(QPrinter& stampante, QWidget* padre)>;
SceltaStampante ImpostaSceltaStampante(SceltaStampante scelta);
bool ScegliStampante(QPrinter& stampante, QWidget* padre);
// The name the sheet question gives the chosen printer: the PDF file when printing to one.
QString NomeStampante(const QPrinter& stampante);

// "MODULO ETICHETTE": collects price labels of articles and their variants into the layout
// kept in the database and prints it on label sheets or on the roll printers.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);

    // What "NUOVO ARTICOLO" does with the code that was not found: the article screen by default.
    void collegaNuovoArticolo(std::function<void(const QString& codice)> azione) { nuovoArticolo_ = std::move(azione); }
    // Where the roll labels go; the system's printers by default.
    void impostaUscitaRotolo(UscitaRotolo* uscita) { uscita_ = uscita; }

    GrigliaGiacenze* giacenze() const { return giacenze_; }
    QTableView* layout() const { return layout_; }

private:
    QWidget* zonaArticolo();
    QWidget* zonaOpzioni();
    QWidget* zonaPulsanti();
    QLineEdit* campo(const QString& etichetta, QLabel** creata);

    void cerca();
    void mostraArticolo(const std::optional<Variante>& variante);
    void clicGiacenze(int riga, int colonna);
    void aggiungi();
    void daCarico();
    void eliminaRiga();
    void svuota();
    void stampaA4(bool anteprima);
    void rotolo(bool godex);
    void salvaSet();
    void ricarica(int rigaCorrente = -1);

    RigaEtichetta campiEtichetta() const;
    ImpostazioniEtichette impostazioni() const;
    void mostraImpostazioni(const ImpostazioniEtichette& i);
    OpzioniStampa opzioni() const;
    bool suArchivio(const QString& cosa, const std::function<void()>& lavoro);

    QLineEdit* ricerca_;
    GrigliaGiacenze* giacenze_;
    QTableView* layout_;
    ModelloLayout* modello_;
    QMap<QString, QLineEdit*> campi_;
    QButtonGroup* listini_;
    QMap<QString, QCheckBox*> opzioni_;
    QComboBox* formato_;
    QLineEdit* vuote_;
    QLineEdit* origineX_;
    QLineEdit* origineY_;

    std::optional<QSqlRecord> articolo_;
    std::function<void(const QString&)> nuovoArticolo_;
    UscitaRotolo* uscita_ = &UscitaPredefinita();
};

// The article screen's "ETICHETTE QL-560": asks how many labels of the article and prints them
// on the "QL-" roll printer, telling the user when none is installed.
void EtichetteArticoloQL(const QString& codice);
