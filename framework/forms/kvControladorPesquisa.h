#pragma once

#include <QImage>
#include <QString>

class TkvOracleDataSet;
class QObject;

// What a search form asks of the controller that owns it. The controllers (T_DMBase and
// descendants) live above the framework library, so the forms see them through this.
class IkvControladorPesquisa {
public:
    virtual ~IkvControladorPesquisa() = default;

    virtual QObject *Objeto() = 0;
    virtual QString TituloMensagem() const = 0;
    virtual QString TituloApagar() const = 0;
    // Shown by the edit form above its buttons when deleting; empty for none.
    virtual QString MensagemApagar() const = 0;
    virtual QString NomeObjeto() const = 0;
    virtual QString CampoChave() const = 0;
    virtual QString TabelaBase() const = 0;
    virtual TkvOracleDataSet *DataSetEdit() const = 0;
    virtual bool Maximizado() const = 0;
    virtual bool Modal() const = 0;
    virtual bool FiltraEmpresa() const = 0;
    virtual bool Ocupado() const = 0;
    virtual void SetOcupado(bool pbOcupado) = 0;
    virtual void SetCodEmpresa(int piCodEmpresa) = 0;
    // The program's current company (0 when none) and choosing another.
    virtual int EmpresaAtual() const = 0;
    virtual void SelecionaEmpresa(int piCodEmpresa) = 0;
    // The report logo for printed lists; null when the installation has none.
    virtual QImage LogoRelatorio() = 0;
    // Shows a stored report of the module's report button: as a tab when the search form is
    // docked in the main window, else in a window of its own.
    virtual void MostraRelatorio(int piCodRelatorio, bool pbEmAba) = 0;

    virtual void Filtrar() = 0;
    virtual void RemoverFiltro() = 0;
    // Called when the search form closes; tolerates a second call.
    virtual void AoFecharPesquisa() = 0;
    virtual void Atualizar(bool pbAtualizaManual) = 0;

    virtual bool PermiteEdicao() = 0;
    virtual bool PermiteInclusao() = 0;
    virtual void Inserir() = 0;
    virtual void Editar() = 0;
    virtual void Apagar() = 0;
    virtual void Consultar() = 0;

    virtual void ListaChavesInicia() = 0;
    virtual void ListaChavesAdd(const QString &psChave) = 0;
    virtual void ListaChavesFinalizar() = 0;
};
