#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

#include <QVariant>

// "Gerenciamento de Anexos": every stored attachment of the system (vw_glb_documento) with the
// records that use it, where it is kept and its size. Shows one, deletes one that no record
// uses (and its cloud object) and moves attachments kept in the database to the customer's
// bucket. The server lets only administrators delete and move.
class TdmGXR_gerenciaAnexos : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_gerenciaAnexos(QObject *AOwner = nullptr);

    // The focused attachment in the document viewer, modal; also the list's view action.
    void MostraDocumento();
    void Consultar() override;
    // Deletes the focused attachment when no record uses it, after the user confirms.
    void Apagar() override;
    // "Transferir para AWS S3": the selected attachments (the focused one when none is)
    // kept in the database, after the user confirms; the list is read again.
    void Transferir();
    // Moves one attachment: its content written to a private file, uploaded to "anexos" and
    // only then marked as kept in the cloud; the local copy is removed. False when it was not
    // moved (the store's answer is shown).
    bool TransferirAWS(const QVariant &pvCodDocumento);

protected:
    void PreencheParametros() override;
    QList<TkvCampoDicionario> CamposPadrao() const override;

private:
    // The row of the attachment (0-based), -1 when the list has none.
    int Linha(qint64 piCodDocumento) const;
    QVariant Valor(int piLinha, const char *psCampo) const;
};

// The attachments: view, delete and move; never inserted or changed here.
class TFGXR_gerenciaAnexos : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_gerenciaAnexos(QObject *poDono);

    QAction *acVisualizar;
    QAction *acTransferir;

    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    bool PermiteApagar(const QModelIndex &pRegistro) override;
    bool PermiteIncluir() override;
};
