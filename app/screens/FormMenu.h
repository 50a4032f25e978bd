#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

// The main menu: opens every management screen, shows the working date and the notes, and
// switches the current store for the rest of the run.
class FormMenu : public QWidget {
    Q_OBJECT
public:
    explicit FormMenu(QWidget* parent = nullptr);

    QPushButton* pulsante(const QString& nome) const;
    QPushButton* puntoVendita() const { return puntoVendita_; }
    QLabel* spia() const { return spia_; }
    QLabel* data() const { return data_; }
    QListWidget* note() const { return note_; }

signals:
    // The menu has closed; the launcher shows itself again.
    void terminato();

protected:
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // A screen of the menu: built on demand, modal or beside the menu; none yet means the
    // button says it is not available.
    struct Voce {
        QString didascalia;
        bool modale = false;
        std::function<QDialog*(QWidget* padre)> crea;
        std::function<void()> dopo;
    };

    void prepara();
    void leggiAzienda();
    void apri(const Voce& voce, const QString& nome);
    // The screen of the entry, or nothing when the archive did not let it be built.
    QDialog* costruisci(const Voce& voce, const QString& nome);
    static void mostraDavanti(QDialog* finestra);
    void avanzaPuntoVendita();
    void mostraPuntoVendita();
    void mostraData();
    void caricaNote();
    void mostraCollegamento(bool aperto, const QString& dettaglio = {});

    QPushButton* puntoVendita_;
    QLabel* spia_;
    QLabel* data_;
    QListWidget* note_;
    QList<Voce> voci_;
    QHash<QString, QPointer<QDialog>> aperte_;
};
