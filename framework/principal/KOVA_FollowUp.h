#pragma once

#include <QDialog>
#include <QVariant>

class QTabBar;
class TkvCartoes;
class TkvOracleDataSet;
class TkvRegistroDicionario;

// The follow-up notes (contacts made) of one record of any table the data dictionary
// describes, newest first, as cards; a second tab lists every note of the person behind the
// record when that person is not the record itself. Notes are only added, never changed.
class TFKOVA_FollowUp : public QDialog {
    Q_OBJECT
public:
    explicit TFKOVA_FollowUp(QWidget *poPai = nullptr);
    ~TFKOVA_FollowUp() override;

    // Shows the notes of the record piPK of psTabela modally.
    static void Execute(const QString &psTabela, qint64 piPK);
    // The steps of Execute before the window shows.
    void Prepara(const QString &psTabela, qint64 piPK);
    // Reads the notes of the record (0) or of its person (1).
    void AbreNotas(int piMostraPessoa);

    TkvOracleDataSet *QFollowUp;
    TkvCartoes *gridFollowUpLayout;
    QTabBar *lgTipo;
    int FiconsAssunto = 0;
    qint64 FiCodPessoa = 0;
    qint64 FiCodTabelaSistema = 0;
    qint64 FiPK = 0;

protected:
    void done(int piResultado) override;

private:
    void NovaNota();
    void AplicaNota(QChar pAcao, bool &pbAplicado);

    TkvRegistroDicionario *FpDicionario;
    QVariant FvCodUsuario;
    QString FsUsuario;
    int FiAba = 0;
};
