#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvCentavos.h"
#include "kvTypes.h"

#include <memory>

class TFINTituloGravacao;
class TPkgfin;

// The help keyword of the payable titles' screens.
constexpr int CiAjudaTitulos = 55;

// "Títulos a Pagar": the payable titles of the companies released to the user (vw_fin_titulo)
// with their accounting rows (QValoresCTB), instalments (QVencimento) and the instalments'
// extra values (QOutros). While a title's form is open the four datasets hold what is typed;
// "Gravar" writes them together through TFINTituloGravacao, all or nothing.
class TdmFIN_Titulo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFIN_Titulo(QObject *AOwner = nullptr);
    ~TdmFIN_Titulo() override;

    TkvOracleDataSet *QValoresCTB;
    TkvOracleDataSet *QVencimento;
    // Every extra value of the title, each under its instalment's key.
    TkvOracleDataSet *QOutros;
    // The package, on the list's session, for the module's life.
    std::unique_ptr<TPkgfin> oPKG;

    // A title is changed only while its release is pending (42-44).
    bool PermiteEdicao() override;
    TFINTituloGravacao &Gravacao() { return *FpGravacao; }
    // The sum of a money column over the rows that hold a value (and how many they are).
    static TkvCentavos Total(const TkvOracleDataSet *poDados, const char *psCampo, int *piLinhas = nullptr);

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    std::unique_ptr<TFINTituloGravacao> FpGravacao;
    // New instalments take local keys below 0, which their extra values refer to.
    int FiProximaChaveLocal = -1;
};

class TFFIN_Titulo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFIN_Titulo(QObject *poDono);
};
