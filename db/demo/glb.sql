-- Demo data: a working installation to click through.
INSERT INTO gxr.glb_depto (coddepto, descrdepto, apelido) VALUES
  (1, 'Administração', 'ADM'),
  (2, 'Operações',     'OPE');
SELECT setval('gxr.seq_glb_depto', 100);

INSERT INTO gxr.glb_usuario (codusuario, login, nome, apelido, coddepto, consadminsistema) VALUES
  (0,  'gxr_sistema', 'Sistema',       'Sistema', NULL, 0),
  (1,  'admin',       'Administrador', 'Admin',   1,    1);
INSERT INTO gxr.glb_usuario (codusuario, login, nome, apelido, coddepto, conssituacao) VALUES
  (2,  'maria',       'Maria Operadora', 'Maria',   2,    31),
  (3,  'joao',        'João Financeiro', 'João',    1,    31),
  (4,  'pedro',       'Pedro Inativo',   'Pedro',   2,    32);
INSERT INTO gxr.glb_usuario (codusuario, login, nome, apelido, consgrupo) VALUES
  (10, 'grupo.10', 'FINANCEIRO', 'Financeiro', 83),
  (11, 'grupo.11', 'OPERAÇÕES',  'Operações',  83);
-- Their logon roles: without a password (./run.sh gives each a random one); the trusted
-- local socket of the demo cluster reaches them meanwhile.
SELECT gxr.glb_garantepapel(login) FROM gxr.glb_usuario WHERE consgrupo = 81 AND codusuario > 0;

INSERT INTO gxr.glb_blob (codblob, descricao, conteudoblob) VALUES
  (1, 'Logotipo da tela de acesso', convert_to(
'<svg xmlns="http://www.w3.org/2000/svg" width="320" height="100" viewBox="0 0 320 100">
<rect x="4" y="4" width="312" height="92" rx="14" fill="#1f4e79"/>
<circle cx="52" cy="50" r="30" fill="#f2b134"/>
<text x="96" y="58" font-family="sans-serif" font-size="34" font-weight="bold" fill="#ffffff">KOVA</text>
<text x="96" y="82" font-family="sans-serif" font-size="15" fill="#d8e4f0">Serviços de demonstração</text>
</svg>', 'UTF8'));
SELECT setval('gxr.seq_glb_blob', 100);

INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES
  ('ABERTURA_LOGOTIPO.BLOB', '1'),
  ('CONTRATO_DIAFECHAPONTO', '15'),
  ('CCUSTO_CODCC.AUTOMATICO', '0'),
  ('FATURAMENTO_GRAVAXML', '0');

-- Constant groups the screens and procedures rely on.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES
  (4, 'Situação do usuário'), (24, 'Meio de contato'), (65, 'Tipo do menu'), (69, 'Tipo do usuário');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (31, 4, 'Ativo'), (32, 4, 'Inativo'), (33, 4, 'Férias'), (34, 4, 'Afastado'),
  (2401, 24, 'Telefone'), (2402, 24, 'E-mail'), (2403, 24, 'Visita'),
  (55, 65, 'Módulo'), (56, 65, 'Relatório'), (58, 65, 'Grupo'), (69, 65, 'Sub-menu'),
  (70, 65, 'Tabela'), (74, 65, 'Comando'), (77, 65, 'Pasta'), (80, 65, 'Sub-menu de relatórios'),
  (81, 69, 'Usuário'), (82, 69, 'Grupo do sistema'), (83, 69, 'Grupo');

-- A small menu: one group with a folder and two entries.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando) VALUES
  (1, NULL, 1, 58, 'Administração', NULL),
  (2, 1,    1, 77, 'Cadastros',     NULL),
  (3, 2,    1, 55, 'Usuários',      'TdmADM_usuario'),
  (4, 2,    2, 55, 'Constantes',    'TdmGXR_Constantes');
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1, 10), (2, 10), (4, 10);
INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (10, 1), (11, 3);

-- States and cities, national fixed holidays, one state and one city holiday, and the
-- movable holidays of a few years.
INSERT INTO gxr.glb_estado (codestado, sigla, descricao, codibge) VALUES
  (35, 'SP', 'São Paulo', 35), (33, 'RJ', 'Rio de Janeiro', 33), (31, 'MG', 'Minas Gerais', 31);
INSERT INTO gxr.glb_estadocidade (codestadocidade, codestado, cidade, codibge) VALUES
  (3550308, 35, 'São Paulo', 3550308), (3509502, 35, 'Campinas', 3509502), (3304557, 33, 'Rio de Janeiro', 3304557),
  (3106200, 31, 'Belo Horizonte', 3106200);
INSERT INTO gxr.glb_feriado (codferiado, descricao, dhferiado, v_consferiadofixo) VALUES
  (1, 'Confraternização Universal', '2000-01-01', 1),
  (2, 'Tiradentes',                 '2000-04-21', 1),
  (3, 'Dia do Trabalho',            '2000-05-01', 1),
  (4, 'Independência do Brasil',    '2000-09-07', 1),
  (5, 'Nossa Senhora Aparecida',    '2000-10-12', 1),
  (6, 'Finados',                    '2000-11-02', 1),
  (7, 'Proclamação da República',   '2000-11-15', 1),
  (8, 'Dia da Consciência Negra',   '2000-11-20', 1),
  (9, 'Natal',                      '2000-12-25', 1),
  (10, 'Revolução Constitucionalista', '2000-07-09', 1),
  (11, 'Aniversário de São Paulo',     '2000-01-25', 1);
INSERT INTO gxr.glb_feriadoestado (codferiado, codestado) VALUES (10, 35);
INSERT INTO gxr.glb_feriadocidade (codferiado, codestadocidade) VALUES (11, 3550308);
SELECT setval('gxr.seq_glb_feriado', 100);
CALL pkgglb.gerarferiadosmoveis(2024);
CALL pkgglb.gerarferiadosmoveis(2025);
CALL pkgglb.gerarferiadosmoveis(2026);
CALL pkgglb.gerarferiadosmoveis(2027);

-- Two companies of the demo (the example rows belong to them), released to the
-- administrator and to João.
-- Each company is a person of its own code (their addresses: demo/pessoa.sql).
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento, consoptantesimples) VALUES
  (1, 'Kova Serviços Gerais Ltda', 'KOVA',     '11.222.333/0001-81', 190),
  (2, 'Kova Segurança Ltda',       'KOVA SEG', '11.444.777/0001-61', 190);
-- Both of the economic group "Grupo Kova"; "Grupo Parceiro" has no company yet.
INSERT INTO gxr.glb_empresagrupo (codempresagrupo, descrgrupo) VALUES (1, 'Grupo Kova'), (2, 'Grupo Parceiro');
SELECT setval('gxr.seq_glb_empresagrupo', 100);
INSERT INTO gxr.glb_empresa (codempresa, codmatriz, codempresagrupo, conssituacao, boolmatriz, nomerelatorio) VALUES
  (1, 1, 1, 51, 1, 'KOVA SERVIÇOS'),
  (2, 2, 1, 51, 1, 'KOVA SEGURANÇA');
INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (1, 1), (1, 2), (3, 1);
