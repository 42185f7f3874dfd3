#include "Servico.h"

#include "Servico_Cadastro.h"
#include "Servico_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgctcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmCTCL_Servico> GRegistro;

TdmCTCL_Servico::TdmCTCL_Servico(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmCTCL_Servico"));
    QPesquisa->SetSQL(QStringLiteral("SELECT s.*, 0 AS Editando FROM vw_ctcl_servico s :FiltroBase ORDER BY s.codservico"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("CTCL_SERVICO"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgctcl::Membros(), "SERVICOCAD")).Evento());
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        const std::pair<const char *, int> LaPadroes[] = {{"CODSERVICO", -1},      {"PERCINSS", 11},        {"PERCIRRF", 1},
                                                          {"CONSBASEIR", 1},       {"CONSISSSEMDEDUCAO", 0}, {"CONSFIXARMATRIZ", 0},
                                                          {"CONSCALCSOCIAL", 1},   {"CONSLIBERADOOS", 1},   {"CONSPODEREDUZIRBASEINSS", 0},
                                                          {"PERCREDUZBASEMATERIAL", 0}, {"CONSCSTPIS", 300}, {"CONSCSTCOFINS", 300}};
        for (const auto &[LpCampo, LiValor] : LaPadroes)
            poDados->FieldByName(QLatin1String(LpCampo)).SetValue(LiValor);
    });
}

void TdmCTCL_Servico::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODSERVICO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Servico>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Servico_Cadastro>());
    SetNomeObjeto(QStringLiteral("Serviços"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
}

void TdmCTCL_Servico::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    if (auto *LpForm = qobject_cast<TFCTCL_Servico *>(FoFormPesq.data()))
        kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODSERVICO", "Código", 60, true, {}},
                                                      {"NOMESERVICO", "Descrição", 260, true, {}},
                                                      {"PERCINSS", "% INSS", 60, true, {}},
                                                      {"PERCIRRF", "% IRRF", 60, true, {}},
                                                      {"V_CODIGOLCP116", "LC 116", 60, true, {}},
                                                      {"V_CODIGOREINF", "REINF", 90, true, {}},
                                                      {"CTB_FATD_RESUMIDO", "Faturamento (D)", 100, true, {}},
                                                      {"CTB_FATC_RESUMIDO", "Faturamento (C)", 100, true, {}},
                                                      {"CTB_ISSD_RESUMIDO", "ISS (D)", 80, false, {}},
                                                      {"CTB_ISSC_RESUMIDO", "ISS (C)", 80, false, {}}});
}
