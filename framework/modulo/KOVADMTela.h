#pragma once

#include "KOVADMBase.h"

#include <functional>

// The controller whose list is a live query, QPesquisa. A module sets QPesquisa's SQL (the
// view, then ":FiltroBase", then its ORDER BY; ":PCODEMPRESA" binds the company), its
// TabelaBase and its write handler in its constructor.
class T_dmGeral : public T_DMBase {
    Q_OBJECT
public:
    explicit T_dmGeral(QObject *AOwner = nullptr);

    TkvOracleDataSet *QPesquisa;

    bool PermiteEdicao() override;
    void Inserir() override;
    void Editar() override;
    void Apagar() override;

    // Composed filter of the statistics' time text: leading zero parts left out.
    static QString TextoTempo(qint64 piMilissegundos);
    // Opens the dataset and ignores any error.
    static void AbreSemErro(TkvOracleDataSet *poDataSet);

    // One-shot record actions on a module of class psClasse, freed at the end.
    static void EditaRegistro(const QString &psClasse, qint64 piID);
    static void MostraRegistro(const QString &psClasse, qint64 piID, const std::function<void(T_dmGeral *)> &peAjustes);
    static void IncluirRegistro(const QString &psClasse);
    static void MostraRelacaoFiltro(const QString &psClasse, const QString &psFiltro);

    // The reconnect watch: after a reconnection the list is refreshed before the action.
    void VerificaConexao();

    int FiIDMaster = 0;
    T_dmGeral *FoPrincipal = nullptr;

protected:
    void AbreConsulta() override;
    void PreencheParametros() override;
    // Called after the list was opened or refreshed.
    virtual void AposAtualizar() {}
    // Binds the company and the composed filter; runs before every open and refresh.
    virtual void QPesquisaBeforeOpen();
    void QPesquisaAfterOpen();
    // Changes the current row of the list (pAltera sets its fields), writes it through the
    // apply event and commits, busy; a refusal is rolled back and shown. The list is read
    // again either way. Whether it was written.
    bool GravaLinhaAtual(const std::function<void(TkvOracleDataSet &)> &pAltera);
    // Runs a call of the server (pChamada) and commits; a refusal is rolled back and shown (it
    // changed nothing). The list is read again after a success only. Whether it succeeded.
    bool ExecutaNoServidor(const std::function<void()> &pChamada);

private:
    static std::unique_ptr<T_dmGeral> CriaUmaVez(const QString &psClasse, const QString &psFiltro);
    static std::unique_ptr<T_dmGeral> AbreRegistro(const QString &psClasse, qint64 piID);
};
