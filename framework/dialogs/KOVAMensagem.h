#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class TkvRoteiroMensagens;

// Results of the system's dialogs.
enum TkvResultadoModal { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrClose = 8 };

// What the message dialog needs of the running application; filled at start-up. Every hook
// may stay empty (tests, tools): the report then leaves that line blank.
struct TkvContextoMensagem {
    std::function<QString()> fNomeLogon;        // the logged-on user's logon name
    std::function<QString()> fBancoConectado;   // session user "@" database alias
    std::function<QString()> fUltimoSQL;        // last statement of the application session
    std::function<QString()> fEnderecoSuporte;  // installation setting
    // Sends the support report by e-mail, letting the user confirm and edit it first.
    std::function<void(const QString &psAssunto, const QString &psPara, const QString &psCorpo)>
        fEnviaEmailSuporte;
};

// An error that names how it is shown: ErroSistema puts its own window title and heading
// above its text (an upload that the object store refused, say).
class EkvErroTitulado : public std::runtime_error {
public:
    EkvErroTitulado(const QString &psTituloJanela, const QString &psTituloMensagem, const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()), sTituloJanela(psTituloJanela), sTituloMensagem(psTituloMensagem)
    {
    }
    QString sTituloJanela;
    QString sTituloMensagem;
};

// The one dialog through which the system informs, warns, asks and reports errors. Callers use
// the class operations; each creates the dialog, shows it modally and frees it. Tests and
// scripted runs answer it without a window through TkvRoteiroMensagens.
class TFkvMensagem : public QDialog {
    Q_OBJECT
public:
    static void Mensagem(const QString &psTituloJanela, const QString &psTituloMensagem,
                         const QString &psMensagem, int piImagem = -1,
                         const QString &psComplementoOculto = QString());
    static bool Aviso(const QString &psTituloJanela, const QString &psTituloMensagem,
                      const QString &psMensagem);
    static bool Validacao(const QString &psTituloJanela, const QString &psTituloMensagem,
                          const QString &psMensagem);
    static bool MensagemErro(const QString &psTituloJanela, const QString &psTituloMensagem,
                             const QString &psMensagem, const QString &psComplementoOculto = QString());
    static bool ErroSistema(const QString &psTituloJanela, const std::exception &E);
    static bool Confirmar(const QString &psTituloJanela, const QString &psTituloMensagem,
                          const QString &psMensagem);
    static bool Excluir(const QString &psTituloJanela, const QString &psTituloMensagem,
                        const QString &psMensagem);
    static bool ConfirmarComJustificativa(const QString &psTituloJanela, const QString &psTituloMensagem,
                                          const QString &psMensagem, QString &psResposta);
    static int Decidir(const QString &psTituloJanela, const QString &psTituloMensagem,
                       const QString &psMensagem);
    // psConteudoRTF: a notice stored in the database as rich text (RTF or HTML).
    static bool MensagemAoUsuario(const QByteArray &psConteudoRTF);
    static void InstruirUsuario(const QString &psTituloJanela, const QString &psTituloMensagem,
                                const QString &psMensagem, int piLargura, int piAltura);

    static TkvContextoMensagem &Contexto();

    // Body of ErroSistema for an exception, and the picture it takes (1 or 3).
    static QString TextoErroSistema(const QString &psTituloJanela, const std::exception &E, int &piImagem);

    // The support report of the text now in the dialog.
    QString MontaTextoSuporte() const;

private:
    explicit TFkvMensagem(QWidget *poPai = nullptr);
    void PreparaMensagem(const QString &psTituloJanela, const QString &psTituloMensagem,
                         const QString &psMensagem, int piImagem);
    void LigaBotao(QPushButton *pbBotao, QAction *poAcao);
    void MostraBotoesSimNao(bool pbCancelar);
    int Executa();
    int Roteiriza(TkvRoteiroMensagens &poRoteiro);
    void ConfirmaComComentario(int piResultado);
    void keyPressEvent(QKeyEvent *poEvento) override;
    void closeEvent(QCloseEvent *poEvento) override;

    QLabel *imImagem;
    QTextEdit *reMensagem;
    QPlainTextEdit *edComentario;
    QPushButton *bbCopiarClipboard;
    QPushButton *bbEmail;
    QPushButton *bb1;
    QPushButton *bb2;
    QPushButton *bb3;
    QAction *acOK;
    QAction *acSim;
    QAction *acNao;
    QAction *acCancelar;
    QAction *acEntendi;
    QAction *acFechar;
    QAction *acCopiarClipboard;
    QAction *acEnviarEmail;
    QString FsComplementoOculto;
    bool FbTamanhoLivre = false;  // notices and instructions keep the size they are given

    friend class TestesMensagem;
};
