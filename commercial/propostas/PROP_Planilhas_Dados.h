#pragma once

#include "KOVADMTela.h"

#include <QPointer>
#include <functional>
#include <memory>

class TPkgdvcl;

// "Planilha de Projeto": the proposal sheets of one project, opened from the projects screen
// (ApresentaProjeto; never from the menu). The list with its situation filter, the versions
// of the focused sheet and, beside them, the pricing of the focused version (read only out of
// development or for an older version). Headers are written by PKGDVCL.CADPROPOSTA.
class TdmPROP_Planilhas : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPROP_Planilhas(QObject *AOwner = nullptr);
    ~TdmPROP_Planilhas() override;

    // The menu code of the sheets; deleting asks for its own code.
    static constexpr int CiCodMenu = 277;
    static constexpr int CiCodMenuExcluir = 126;
    static constexpr int CiCodMenuRelatorios = 180;
    // Releasing a sheet blocked by its pricing.
    static constexpr int CiCodMenuDesbloquear = 278;
    // The situations hidden until ticked: rejected and cancelled.
    static constexpr const char *CsFiltroPadrao = " p.consStatus not in (2,4)";
    // The formula kind of a sheet that is an attached workbook.
    static constexpr int CiFormulaPastaAnexa = 47;

    TkvOracleDataSet *QVersoes;
    TkvOracleDataSet *QBuscaEndereco;

    int FiProjeto = 0;
    QString FsFiltro;
    QPointer<T_dmGeral> FoPrecificacao;

    // Shows the sheets of project piProjeto (the one module of the program, created the first time).
    static TdmPROP_Planilhas *ApresentaProjeto(int piProjeto);

    // Docks the pricing of the focused version beside the list (frees it without a search form).
    void AtualizaPrecificacao();
    bool PermiteEdicao() override;

    // The state actions on the focused sheet: each confirms, calls the database and refreshes
    // the list; "Não" does nothing, and a refusal of the database is shown and changes nothing.
    void AguardarAceite();
    void RegistrarAceite();
    void CancelarPlanilha();
    void Desbloquear();
    void DuplicarPlanilha();
    void EstornarAprovacao();
    // The state of the focused sheet, -1 without one or while the versions are closed.
    int EstadoFocado() const;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AbreConsulta() override;
    void ExecutaAtualizacao() override;
    void AoFecharPesquisa() override;
    void QPesquisaBeforeOpen() override;

private:
    void NovaPlanilha(TkvOracleDataSet *poDados);
    void Grava(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    void AbreVersoes();
    QString NomeFocado() const;
    QVariant CodigoFocado() const;
    // Runs a state call in its own transaction and refreshes the list; a refusal is shown.
    void ExecutaEstado(const std::function<void(TPkgdvcl &)> &pChamada);
    // A state call on the focused sheet (in state piEstado; any with -1) once the user confirms
    // psPergunta (its %1 the sheet's name); pbDefinitivo asks as a deletion does.
    void ConfirmaEstado(int piEstado, bool pbDefinitivo, const QString &psPergunta, const QString &psDetalhe,
                        void (TPkgdvcl::*pChamada)(const QVariant &));

    std::unique_ptr<TPkgdvcl> FoPKGDVCL;
};

extern TdmPROP_Planilhas *dmPROP_Planilhas;
