#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <QDate>

class QDateEdit;
class TkvGridDBTableView;

// "Títulos a pagar": the released open instalments due up to a date (of every company under
// the selected head company), the open payment lots of the company and the instalments of the
// highlighted lot by transaction. Instalments are added to the lot by its kind, removed,
// and the lot closed (a bank-file lot writes its remittance with the approval) or cancelled.
class TdmPAGA_Pendente : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPAGA_Pendente(QObject *AOwner = nullptr);

    TkvOracleDataSet *QLotes;
    TkvOracleDataSet *QTransacao;
    QDate FaDtLimite;

    void LoteNovo();
    void AdicionaAoLote();
    void retiraItemLote();
    void EncerraLote();
    void CancelaLote();
    void AtualizarLote();
    void BaixaManual();
    // The payee's person sheet (not for a payee that is an account).
    void Fornecedor();
    // The transactions of the highlighted lot.
    void AbreTransacoes();
    void Consultar() override;
    // "Alterar" (access code 154): the focused title goes into renegotiation, its form opens,
    // and it is released again with the user as the one who released it.
    void Editar() override;
    static constexpr int CiAcessoAlterar = 154;
    // The reports' variables: "CODLOTE" (the highlighted lot), "viCodTitulo" (the focused title).
    QVariant ValorRelatorio(const QString &psNome) const;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;

private:
    QString TituloTela() const;
    QVariant Lote(const char *psCampo) const;
    void SelecionaLote(const QVariant &pvLote);
};

class TFPAGA_Pendente : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPAGA_Pendente(QObject *poDono);

    QDateEdit *edDtLimite;
    TkvGridDBTableView *grLotes;
    TkvGridDBTableView *grTransacao;
    QAction *acAdicionar;
    QAction *acRetirar;
    QAction *acEncerrar;
    QAction *acBaixaManual;
    QAction *acNovoLote;
    QAction *acCancelarLote;
};
