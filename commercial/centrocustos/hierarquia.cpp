#include "hierarquia.h"

#include "Estrutura.h"
#include "hierarquia_Cadastro.h"
#include "hierarquia_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgctcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmCTCL_Hierarquia> GRegistro;

TdmCTCL_Hierarquia::TdmCTCL_Hierarquia(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmCTCL_Hierarquia"));
    QPesquisa->SetSQL(QStringLiteral("SELECT c.ROWID, c.*, 0 AS Editando FROM vw_cct_hierarquia c :FiltroBase "
                                     "ORDER BY c.idhierarquia DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("CCT_HIERARQUIA"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgctcl::Membros(), "HIERARQUIACAD")).Evento());
}

void TdmCTCL_Hierarquia::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("IDHIERARQUIA");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Hierarquia>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Hierarquia_Cadastro>());
    SetNomeObjeto(QStringLiteral("Hirarquia de centros de custos"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
}

void TdmCTCL_Hierarquia::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    if (auto *LpForm = qobject_cast<TFCTCL_Hierarquia *>(FoFormPesq.data()))
        kvEmpresaControles::Colunas(LpForm->Grade(), {{"IDHIERARQUIA", "Código", 70, true, {}},
                                                      {"DESCHIERARQUIA", "Descrição", 300, true, {}},
                                                      {"DTINICIO", "Início", 90, true, {}},
                                                      {"DTTERMINO", "Término", 90, true, {}}});
}

void TdmCTCL_Hierarquia::MostraEstrutura()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    TdmCTCL_Estrutura::ExecuteHierarquia(int(QPesquisa->FieldByName(QStringLiteral("IDHIERARQUIA")).AsInteger()));
}
