#pragma once

#include <QDialog>
#include <QPointer>

#include "KOVA_Documento_Mostra.h"

class QLabel;
class QLineEdit;
class QSplitter;

class TkvCartoes;
class TkvOracleDataSet;
class TkvRegistroDicionario;

// The documents attached to one record of any table the data dictionary describes, as cards:
// add (the file is stored in the database or in the customer's bucket), describe, delete,
// preview inside the program and save a copy. The record's table code and key tie them.
class TFKOVA_Documento : public QDialog {
    Q_OBJECT
public:
    explicit TFKOVA_Documento(QWidget *poPai = nullptr);
    ~TFKOVA_Documento() override;

    // Shows the attachments of the record piPK of psTabela modally.
    static void Execute(const QString &psTabela, qint64 piPK);
    // The steps of Execute before the window shows.
    void Prepara(const QString &psTabela, qint64 piPK);

    // Shows or hides the preview beside the cards ("Visualizar documento").
    void AlternaVisualizacao();
    // Saves the focused document where the user chooses ("Gravar documento").
    void GravaDocumento();
    TFKOVA_Documento_Mostra *Visualizador() const { return FoMostra; }

    TkvOracleDataSet *QDocumentos;
    TkvCartoes *gridDocumentosDBLayoutView1;
    QWidget *dxLayoutGroupMostraDoc;
    QLabel *liID;
    QLabel *liDesc;
    QLineEdit *edID;
    QLineEdit *edDesc;

protected:
    void done(int piResultado) override;

private:
    void AplicaDocumento(QChar pAcao, bool &pbAplicado);
    void AtualizaVisualizacao();
    QWidget *EditorArquivo();

    TkvRegistroDicionario *FpDicionario;
    QSplitter *FpDivisor;
    QPointer<TFKOVA_Documento_Mostra> FoMostra;
    qint64 FiCodTabelaSistema = 0;
    qint64 FiPK = 0;
};
