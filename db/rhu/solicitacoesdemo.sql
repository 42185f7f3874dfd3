-- The requests' demo: "Solicitações" under "Recursos Humanos" with the vacancy (PVE) and
-- employee-change (SAFE) modules, their stage actions (the administrator only), their stored
-- reports 92 and 93, the reasons, and a few requests of company 1 and one of company 2. The
-- group OPERAÇÕES (joão) opens both modules without any stage right.
INSERT INTO gxr.rhu_pvemotivo (idpvemotivo, descpvemotivo, consfuncsubst, consativo, consusaos, conspodemanual) VALUES
  (1, 'Substituição de funcionário', 1, 1, 0, 1),
  (2, 'Aumento de quadro', 0, 1, 0, 1),
  (3, 'Novo contrato', 0, 1, 1, 0),
  (4, 'Reposição de férias (desativado)', 0, 0, 0, 1);
INSERT INTO gxr.rhu_safemotivo (idsafemotivo, descsafemotivo, abreviatura, consliberaautomatica, consnecessitadoc, consativo) VALUES
  (1, 'Promoção', 'PROM', 0, 0, 1),
  (2, 'Transferência de posto', 'TRANSF', 0, 0, 1),
  (3, 'Mudança de escala', 'ESC', 0, 0, 1),
  (4, 'Reenquadramento (desativado)', 'REENQ', 0, 0, 0);

INSERT INTO gxr.glb_relatorio (codrelatorio, boolativo, descrrelatorio, dtrevisao, relatorio) VALUES
  (92, 1, 'Solicitação de vaga (PVE)', '2026-12-18', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Solicitação de vaga (PVE)">
  <pagina papel="A4" orientacao="retrato" margemEsquerda="12" margemSuperior="10" margemDireita="12" margemInferior="10"/>
  <dados nome="PVE">
    <sql>SELECT p.idpve, p.dhpve, p.usuarioinc, p.pvestatus, p.motivo, p.resub, p.nomefuncionariosub, p.empresa, p.idccusto,
       p.ccusto, p.endoperacional, p.funcao, p.escala, to_char(p.horaini, 'HH24:MI') AS horaini,
       to_char(p.horafim, 'HH24:MI') AS horafim, p.salario, p.ajudacusto, p.gratificacao, p.percinsalub, p.percpericul
  FROM vw_rhu_pve p
 WHERE p.idpve = CAST(:viIDPVE AS numeric)</sql>
    <parametro nome="viIDPVE" tipo="inteiro" expressao="viIDPVE"/>
  </dados>
  <dados nome="Historico" mestre="PVE" camposMestre="IDPVE">
    <sql>SELECT h.dhalteracao, h.status, h.usuario, h.observacao
  FROM vw_rhu_solicitacaohist h
 WHERE h.tipo = 'PVE' AND h.idsolicitacao = CAST(:IDPVE AS numeric)
 ORDER BY h.dhalteracao, h.idhist</sql>
  </dados>
  <banda tipo="titulo" altura="14">
    <objeto tipo="imagem" fonteImagem="logo" x="0" y="0" largura="36" altura="12"/>
    <objeto tipo="texto" x="40" y="1" largura="146" altura="9" tamanho="15" negrito="1">Solicitação de vaga</objeto>
    <objeto tipo="linha" x="0" y="13" largura="186" altura="0" espessura="0.4"/>
  </banda>
  <banda tipo="detalhe" altura="58" dados="PVE">
    <objeto tipo="texto" x="0" y="1" largura="186" altura="7" tamanho="11" negrito="1" cor="#1f4e79">PVE [PVE.IDPVE] - [PVE.MOTIVO]</objeto>
    <objeto tipo="texto" x="0" y="9" largura="93" altura="5">Aberta em [FormatDateTime('dd/mm/yyyy hh:nn', PVE.DHPVE)] por [PVE.USUARIOINC]</objeto>
    <objeto tipo="texto" x="93" y="9" largura="93" altura="5">Status: [PVE.PVESTATUS]</objeto>
    <objeto tipo="texto" x="0" y="14" largura="186" altura="5">Funcionário substituído: [PVE.RESUB] [PVE.NOMEFUNCIONARIOSUB]</objeto>
    <objeto tipo="texto" x="0" y="19" largura="93" altura="5">Empresa: [PVE.EMPRESA]</objeto>
    <objeto tipo="texto" x="93" y="19" largura="93" altura="5">Centro de custo: [PVE.IDCCUSTO] - [PVE.CCUSTO]</objeto>
    <objeto tipo="texto" x="0" y="24" largura="186" altura="5">Localização: [PVE.ENDOPERACIONAL]</objeto>
    <objeto tipo="texto" x="0" y="29" largura="93" altura="5">Função: [PVE.FUNCAO]</objeto>
    <objeto tipo="texto" x="93" y="29" largura="93" altura="5">Escala: [PVE.ESCALA], das [PVE.HORAINI] às [PVE.HORAFIM]</objeto>
    <objeto tipo="texto" x="0" y="34" largura="93" altura="5">Salário: [FormatFloat('#.##0,00', PVE.SALARIO)]</objeto>
    <objeto tipo="texto" x="93" y="34" largura="93" altura="5">Ajuda de custo: [FormatFloat('#.##0,00', PVE.AJUDACUSTO)]</objeto>
    <objeto tipo="texto" x="0" y="39" largura="93" altura="5">Gratificação: [FormatFloat('#.##0,00', PVE.GRATIFICACAO)]</objeto>
    <objeto tipo="texto" x="93" y="39" largura="93" altura="5">Insalubridade: [PVE.PERCINSALUB]% - Periculosidade: [PVE.PERCPERICUL]%</objeto>
    <objeto tipo="texto" x="0" y="48" largura="186" altura="6" negrito="1">Liberações</objeto>
  </banda>
  <banda tipo="detalhe" altura="5" dados="Historico">
    <objeto tipo="texto" x="0" y="0" largura="32" altura="5">[FormatDateTime('dd/mm/yyyy hh:nn', Historico.DHALTERACAO)]</objeto>
    <objeto tipo="campo" dados="Historico" campo="STATUS" x="32" y="0" largura="60" altura="5"/>
    <objeto tipo="campo" dados="Historico" campo="USUARIO" x="92" y="0" largura="30" altura="5"/>
    <objeto tipo="campo" dados="Historico" campo="OBSERVACAO" x="122" y="0" largura="64" altura="5"/>
  </banda>
</relatorio>$def$, 'UTF8')),
  (93, 1, 'Solicitação de alteração (SAFE)', '2026-12-18', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Solicitação de alteração (SAFE)">
  <pagina papel="A4" orientacao="retrato" margemEsquerda="12" margemSuperior="10" margemDireita="12" margemInferior="10"/>
  <dados nome="SAFE">
    <sql>SELECT s.idsafe, s.dhsafe, s.usuario, s.status, s.motivo, s.re, s.nomefuncionario, s.empresa, s.dtagendada,
       s.atual_ccusto, s.atual_funcao, s.atual_salario, s.atual_escala, s.propo_ccusto, s.propo_funcao, s.propo_salario,
       s.propo_escala, s.propo_percreajuste, s.observacao
  FROM vw_rhu_safe s
 WHERE s.idsafe = CAST(:viIDSAFE AS numeric)</sql>
    <parametro nome="viIDSAFE" tipo="inteiro" expressao="viIDSAFE"/>
  </dados>
  <banda tipo="titulo" altura="14">
    <objeto tipo="imagem" fonteImagem="logo" x="0" y="0" largura="36" altura="12"/>
    <objeto tipo="texto" x="40" y="1" largura="146" altura="9" tamanho="15" negrito="1">Solicitação de alteração de funcionário</objeto>
    <objeto tipo="linha" x="0" y="13" largura="186" altura="0" espessura="0.4"/>
  </banda>
  <banda tipo="detalhe" altura="50" dados="SAFE">
    <objeto tipo="texto" x="0" y="1" largura="186" altura="7" tamanho="11" negrito="1" cor="#1f4e79">SAFE [SAFE.IDSAFE] - [SAFE.RE] [SAFE.NOMEFUNCIONARIO]</objeto>
    <objeto tipo="texto" x="0" y="9" largura="93" altura="5">Motivo: [SAFE.MOTIVO]</objeto>
    <objeto tipo="texto" x="93" y="9" largura="93" altura="5">Vigência: [FormatDateTime('dd/mm/yyyy', SAFE.DTAGENDADA)] - [SAFE.STATUS]</objeto>
    <objeto tipo="texto" x="0" y="16" largura="93" altura="5" negrito="1">Situação atual</objeto>
    <objeto tipo="texto" x="93" y="16" largura="93" altura="5" negrito="1">Situação proposta</objeto>
    <objeto tipo="texto" x="0" y="21" largura="93" altura="5">Centro de custo: [SAFE.ATUAL_CCUSTO]</objeto>
    <objeto tipo="texto" x="93" y="21" largura="93" altura="5">Centro de custo: [SAFE.PROPO_CCUSTO]</objeto>
    <objeto tipo="texto" x="0" y="26" largura="93" altura="5">Função: [SAFE.ATUAL_FUNCAO]</objeto>
    <objeto tipo="texto" x="93" y="26" largura="93" altura="5">Função: [SAFE.PROPO_FUNCAO]</objeto>
    <objeto tipo="texto" x="0" y="31" largura="93" altura="5">Escala: [SAFE.ATUAL_ESCALA]</objeto>
    <objeto tipo="texto" x="93" y="31" largura="93" altura="5">Escala: [SAFE.PROPO_ESCALA]</objeto>
    <objeto tipo="texto" x="0" y="36" largura="93" altura="5">Salário: [FormatFloat('#.##0,00', SAFE.ATUAL_SALARIO)]</objeto>
    <objeto tipo="texto" x="93" y="36" largura="93" altura="5">Salário: [FormatFloat('#.##0,00', SAFE.PROPO_SALARIO)] (reajuste [SAFE.PROPO_PERCREAJUSTE]%)</objeto>
    <objeto tipo="texto" x="0" y="42" largura="186" altura="5">Observações: [SAFE.OBSERVACAO]</objeto>
  </banda>
</relatorio>$def$, 'UTF8'));

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1320, 960, 3, 77, 'Solicitações', NULL, NULL, 28, 0, 0, 0),
  (1321, 1320, 1, 55, 'Solicitações de Vaga (PVE)', 'TdmSRO_PVE', NULL, 25, 0, 0, 0),
  (1322, 1320, 2, 55, 'Solicitações de Alteração (SAFE)', 'TdmSRO_SAFE', NULL, 25, 0, 0, 0),
  (324, 1321, 1, 57, 'PVE: Controle de Postos', NULL, NULL, NULL, 0, 0, 0),
  (323, 1321, 2, 57, 'PVE: Libera Gerente', NULL, NULL, NULL, 0, 0, 0),
  (322, 1321, 3, 57, 'PVE: Libera Diretor', NULL, NULL, NULL, 0, 0, 0),
  (321, 1321, 4, 57, 'PVE: Finaliza RH', NULL, NULL, NULL, 0, 0, 0),
  (320, 1321, 5, 57, 'PVE: Informar Contratação', NULL, NULL, NULL, 0, 0, 0),
  (318, 1322, 1, 57, 'SAFE: Controle de Postos', NULL, NULL, NULL, 0, 0, 0),
  (317, 1322, 2, 57, 'SAFE: Gerente', NULL, NULL, NULL, 0, 0, 0),
  (316, 1322, 3, 57, 'SAFE: Diretor', NULL, NULL, NULL, 0, 0, 0),
  (315, 1322, 4, 57, 'SAFE: Finalizar RH', NULL, NULL, NULL, 0, 0, 0),
  (959, 1321, 9, 59, 'Relatórios', NULL, NULL, 37, 0, 0, 0),
  (1323, 959, 1, 56, 'Solicitação de vaga (PVE)', NULL, 92, 37, 0, 0, 0),
  (1324, 1322, 9, 59, 'Relatórios', NULL, NULL, 37, 0, 0, 0),
  (1325, 1324, 1, 56, 'Solicitação de alteração (SAFE)', NULL, 93, 37, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT m.codmenu, 1 FROM gxr.glb_menu m WHERE m.codmenu IN (1320, 1321, 1322, 324, 323, 322, 321, 320, 318, 317, 316, 315, 959, 1323, 1324, 1325)
  UNION ALL
  SELECT m.codmenu, 11 FROM gxr.glb_menu m WHERE m.codmenu IN (1320, 1321, 1322, 959, 1323, 1324, 1325);

-- Requests as joão's company would have them: PVEs 1 and 2 waiting for posts control, 3 for
-- the manager, 4 finished by HR; 5 of company 2. SAFEs 1 to 4 in statuses 1 to 4.
UPDATE gxr.rhu_funcionario SET salario = 1850.00 WHERE codfuncionario IN (501, 1162);
UPDATE gxr.rhu_funcionario SET salario = 1620.50 WHERE codfuncionario IN (502, 503, 1161);
UPDATE gxr.rhu_funcionario SET salario = 2100.00 WHERE codfuncionario = 1160;
INSERT INTO gxr.rhu_pve (idpve, dhpve, codusuarioinc, idpvestatus, dhstatus, idpvemotivo, idfuncionariosub, codempresa,
                         idccusto, idfuncao, salario, idescala, horaini, horafim) VALUES
  (1, '2026-12-01 09:00', 1, 1, '2026-12-01 09:00', 2, NULL, 1, 1, 901, 1850.00, 2, '2025-01-01 07:00', '2025-01-01 19:00'),
  (2, '2026-12-02 10:00', 1, 1, '2026-12-02 10:00', 1, 1160, 1, 1, 902, 2100.00, 2, '2025-01-01 19:00', '2025-01-01 07:00'),
  (3, '2026-12-03 11:00', 1, 2, '2026-12-04 08:00', 2, NULL, 1, 2, 903, 1620.50, 1, '2025-01-01 08:00', '2025-01-01 17:00'),
  (4, '2026-12-04 14:00', 1, 5, '2026-12-10 16:00', 2, NULL, 1, 2, 903, 1620.50, 1, '2025-01-01 08:00', '2025-01-01 17:00'),
  (5, '2026-12-05 08:30', 1, 1, '2026-12-05 08:30', 2, NULL, 2, 5, 901, 1900.00, 2, '2025-01-01 07:00', '2025-01-01 19:00');
INSERT INTO gxr.rhu_safe (idsafe, dhsafe, idusuario, idsafestatus, dhstatus, idfuncionario, idempresa, idsafemotivo,
                          dtagendada, atual_idccusto, atual_idfuncao, atual_salario, atual_idescala, propo_idempresa,
                          propo_idccusto, propo_idfuncao, propo_salario, propo_idescala, propo_percperic,
                          propo_percinsalub, propo_percreajuste) VALUES
  (1, '2026-12-01 09:30', 1, 1, '2026-12-01 09:30', 501, 1, 1, '2027-01-01', 1, 901, 1850.00, 2, 1, 1, 902, 2100.00, 2, 0, 0, 13.5135),
  (2, '2026-12-02 09:30', 1, 2, '2026-12-03 09:30', 1161, 1, 3, '2027-01-01', 2, 903, 1620.50, 1, 1, 2, 903, 1620.50, 3, 0, 0, 0),
  (3, '2026-12-03 09:30', 1, 3, '2026-12-04 09:30', 1162, 1, 2, '2027-02-01', 1, 901, 1850.00, 1, 1, 2, 903, 1620.50, 1, 0, 20, 0),
  (4, '2026-12-04 09:30', 1, 4, '2026-12-05 09:30', 502, 1, 1, '2027-01-15', 4, 903, 1620.50, 2, 1, 4, 904, 1900.00, 2, 0, 0, 17.2478);
INSERT INTO gxr.rhu_solicitacaohist (tipo, idsolicitacao, idstatusant, idstatus, codusuario, dhalteracao)
  SELECT 'PVE', p.idpve, NULL::numeric, 1, 1, p.dhpve FROM gxr.rhu_pve p
  UNION ALL SELECT 'SAFE', s.idsafe, NULL, 1, 1, s.dhsafe FROM gxr.rhu_safe s;
SELECT setval(pg_get_serial_sequence('gxr.rhu_pve', 'idpve'), 100);
SELECT setval(pg_get_serial_sequence('gxr.rhu_safe', 'idsafe'), 100);
