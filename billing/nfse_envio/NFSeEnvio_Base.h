#pragma once

#include "NFSEComponente.h"
#include "NFSERegras.h"

#include <QDialog>
#include <QMap>
#include <QTemporaryFile>
#include <QVariant>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TkvOracleSession;

// The NFS-e engine window ("Log de Envio de RPS"): it owns one fiscal-document component,
// configures it for an issuing establishment from the database, chooses the certificate and
// runs the consults the batch module and the user ask for. The two generations derive from it.
class TFNFSEEnvio_Base : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool TudoOKParaEnvio READ TudoOKParaEnvio)
    Q_PROPERTY(bool Homologacao READ Homologacao WRITE SetHomologacao)
    Q_PROPERTY(bool CertificadoOK READ CertificadoOK)
    Q_PROPERTY(QString CertificadoNumero READ CertificadoNumero)
    Q_PROPERTY(QString NomeProvedor READ NomeProvedor)
    Q_PROPERTY(int IDEmpresaFAT READ IDEmpresaFAT)

public:
    TFNFSEEnvio_Base(TkvOracleSession *poSessao, std::unique_ptr<INFSEComponente> poComponente,
                     QWidget *poPai = nullptr);
    ~TFNFSEEnvio_Base() override;

    bool TudoOKParaEnvio() const { return FbTudoOKParaEnvio; }
    bool Homologacao() const { return FbHomologacao; }
    void SetHomologacao(bool pbValor);
    int IDEmpresaFAT() const { return FiIDEmpresaFAT; }

    virtual bool CertificadoOK() const;
    virtual QString NomeProvedor() const;
    virtual void ConsultarRPSNumero(const QString &psRPS);
    virtual QString CertificadoNumero() const;
    virtual void ConfiguraComponente(int piIDEmpresaFat);
    virtual void SelecionarCertificado(bool pbForcar);
    virtual void ConsultarLote(const QString &psCodLote, const QString &psProtocolo);
    virtual void ConfiguraWS(int piAguarde, int piTentativas, int piIntervalo);
    virtual int MaxNFEnvio() const;

    INFSEComponente &Componente() const { return *FpComponente; }
    // The issuer's row of the last ConfiguraComponente, by upper-case column name.
    QVariant Empresa(const QString &psColuna) const { return FaEmpresa.value(psColuna.toUpper()); }
    // The private file the last answer was saved to (UTF-8).
    QString ArquivoResposta() const { return FoArquivoResposta.fileName(); }
    // The window's controls, by the names the tests use.
    QPushButton *btnConsultarLote, *btnCancelarNFSe, *btnImprimirDANFSe, *btnConsultar, *btnProcessar;
    QLineEdit *edtNumeroRPS;
    QPlainTextEdit *memoResp, *memoRetornoWS, *memoDados;
    QGroupBox *gbConfiguracoes;
    QTabWidget *pgRespostas;

protected:
    // The status text of a component state; empty: the state changes nothing.
    virtual QString TextoStatus(TNFSEStatus peStatus) const = 0;
    // Before a batch consult's status: the protocol is recorded (registration comes with the
    // batch module).
    virtual void CancelarNFSeJanela();
    // The raw answer into the memos and the private answer file.
    void MostraResposta(const QString &psXML);
    // What the engines set after the issuer is read: issuer, TLS floor, secrets (the first
    // generation's user, password and phrase; the access key), certificate, environment, city
    // and folders (schemas per provider in the first generation); the provider as the group's title.
    void ConfiguraGeracao(bool pbPrimeiraGeracao);
    // Installation folders of the component, under the user's working folder.
    void DefinePastas(bool pbSchemasPorProvedor);
    void AplicaAmbiente();
    void AplicaSegredos(bool pbPrimeiraGeracao);

    bool FbHomologacao = false;
    int FiIDEmpresaFAT = 0;
    bool FbTudoOKParaEnvio = false;
    QString FsCodLote;
    int FiCodLoteAtual = 0;
    QMap<QString, QVariant> FaEmpresa;
    TkvOracleSession *FpSessao;
    std::unique_ptr<INFSEComponente> FpComponente;

private:
    void ConsultarLoteJanela();
    void AoMudarStatus(TNFSEStatus peStatus);
    QTemporaryFile FoArquivoResposta;
};
