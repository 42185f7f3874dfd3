#pragma once

#include "KOVATipos.h"

#include <QDialog>

#include <memory>

class QAction;
namespace Ui { class TFGXR_LOGON; }

// The logon dialog: the user's logon name and password, and which database of which server
// to log on to (a service of the PostgreSQL service file, or host and port). The logon
// itself is the application controller's.
class TFGXR_LOGON : public QDialog {
    Q_OBJECT
public:
    explicit TFGXR_LOGON(QWidget *poPai = nullptr);
    ~TFGXR_LOGON() override;

    // Shows the dialog modally; true when the user logged on.
    static bool PedirSenha();

    // Texts with the layout's bracket tags ([B], [U], [I], [COLOR=#rrggbb]) as rich text.
    static QString TagsParaHtml(const QString &psTexto);
    // Where the dialog keeps its values between runs, and the skin of each database.
    static QString ChaveRegistro();
    static QString ChaveSkin();
    // The skin proposed for a database: "Pumpkin" for a test database (its name holds
    // "TESTE"), else the one kept for it, else "Basic".
    static QString SkinDoBanco(const QString &psBanco);

protected:
    void showEvent(QShowEvent *poEvento) override;
    void keyPressEvent(QKeyEvent *poEvento) override;
    void done(int piResultado) override;

private:
    void PreparaDialogo();
    void _atualizaServidor();
    QString ProcuraListener(const QString &psHost);
    void ConectaBanco();
    void Acessar();
    void CriarAtalho();
    void AlteraServidorDados();
    void AtualizaAcoes();
    void LeRegistro();
    void GravaRegistro();
    void MostraAcao(const QString &psTexto);
    void MostraConfiguracoes(bool pbAberto);
    void MostraLogo(const QByteArray &psImagem);
    void AplicaSkin(const QString &psSkin);
    QString HostDoUsuario(const QString &psUsuario) const;
    static QString ArquivoAtalho();

    std::unique_ptr<Ui::TFGXR_LOGON> FpUi;
    QAction *ActionAcessar;
    QAction *ActionFechar;
    QAction *ActionCriarAtalho;

    bool FbFORCAOCIGXR = false;
    TDadosLogon FoUsuario;
    bool FbPodeLogar = false;
    bool FbExisteTNS = false;
    bool FbFechar = false;
    QString FsForcaUsuario;
    QString FsForcaConexao;
    QString FsBancoSkin;     // the database (in capitals) whose skin was proposed last
    bool FbAtivado = false;
    bool FbMudo = false;     // change handlers wait while the dialog fills its own fields
};
