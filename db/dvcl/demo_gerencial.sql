-- The demo's commercial monitoring: four prospects (51 to 54, representative admin) with visits done over
-- the last months and appointments in the coming days, projects of this year won, open and lost
-- with one proposal each, the goals of both representatives for this year, more project
-- statuses, and the menu entries "Agenda de Contatos" (1200), "Gerencial de Prospecção" (1201)
-- and "Dashboard comercial" (1202), held by the administrator and the group OPERAÇÕES (joão).
UPDATE gxr.dvcl_statusprojeto SET ordem = 3 WHERE codstatusproj = 2;
UPDATE gxr.dvcl_statusprojeto SET ordem = 4 WHERE codstatusproj = 3;
INSERT INTO gxr.dvcl_statusprojeto (codstatusproj, nomestatusproj, constipostatus, ordem, boolativo) OVERRIDING SYSTEM VALUE VALUES
  (4, 'PROPOSTA ENVIADA', 10, 2, 1), (5, 'PERDIDO POR PREÇO', 13, 5, 1);

INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido, cnpjcompleto, codstatus, idsegmento, idorigem,
                                 idregiao, idrepresentante, end_tipo, end_logradouro, end_numero, end_bairro,
                                 end_cidade, end_estado, end_cep) VALUES
  (51, 'CONDOMÍNIO RESIDENCIAL BOREAL', 'BOREAL', NULL, 2, 1, 1, 1, 1, 'AVENIDA', 'PAULISTA', '1500', 'BELA VISTA',
   'São Paulo', 'SP', '01310-100'),
  (52, 'ATLAS INDÚSTRIA METALÚRGICA LTDA', 'ATLAS', NULL, 2, 2, 2, 2, 1, 'RUA', 'DOS INCONFIDENTES', '80', 'FUNCIONÁRIOS',
   'Belo Horizonte', 'MG', '30140-120'),
  (53, 'HOSPITAL SERENO S.A.', 'SERENO', NULL, 1, 2, 1, 1, 1, 'RUA', 'VOLUNTÁRIOS DA PÁTRIA', '45', 'BOTAFOGO',
   'Rio de Janeiro', 'RJ', '22270-000'),
  (54, 'COLÉGIO HORIZONTE', 'HORIZONTE', NULL, 1, 1, 2, 2, 1, 'RUA', 'BARÃO DE JAGUARA', '700', 'CENTRO',
   'Campinas', 'SP', '13015-001');

-- Visits and calls done (every fifth day back to half a year ago) and appointments of the
-- coming working days at round hours.
INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, idtpatend, idrepresentante, idrepresentantect,
                                       contatopor, contatonocliente, descricao, custocontato, consrealizado)
SELECT 51 + mod(i, 4), date_trunc('day', localtimestamp(0)) - make_interval(days => 5 * i) + make_interval(hours => 9 + mod(i, 8)),
       1 + mod(i, 2), 1, 1 + mod(i / 3, 2), NULL,
       (ARRAY['Síndico', 'Gerente de compras', 'Diretora administrativa', 'Coordenador'])[1 + mod(i, 4)],
       (ARRAY['Apresentação da empresa', 'Levantamento dos postos', 'Negociação de preço', 'Retorno da proposta'])[1 + mod(i, 4)],
       CASE WHEN mod(i, 2) = 0 THEN 80 + 10 * mod(i, 5) ELSE 0 END, 1
  FROM generate_series(1, 36) i;
INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, idtpatend, idrepresentante, idrepresentantect,
                                       contatopor, contatonocliente, descricao, custocontato, consrealizado)
SELECT 51 + mod(i, 4), d + make_interval(days => CASE extract(isodow FROM d) WHEN 6 THEN 2 WHEN 7 THEN 1 ELSE 0 END,
                                         hours => 8 + 2 * mod(i, 4)),
       1 + mod(i, 2), 1, 1 + mod(i, 2), NULL,
       (ARRAY['Síndico', 'Gerente de compras', 'Diretora administrativa', 'Coordenador'])[1 + mod(i, 4)],
       (ARRAY['Visita técnica aos postos', 'Apresentar a proposta', 'Ligar para confirmar a reunião', 'Reunião de fechamento'])[1 + mod(i, 4)],
       0, 0
  FROM generate_series(1, 8) i CROSS JOIN LATERAL (SELECT date_trunc('day', localtimestamp(0)) + make_interval(days => i) AS d) x;

-- This year's projects: won in several months (the month of their implementation), open and
-- lost; each priced by one proposal (61 to 70) of the demo company with its agreed value.
INSERT INTO gxr.dvcl_projeto (codprojeto, codprospeccao, nomeprojeto, anoreferencia, codstatusproj, idrepresentante,
                              consmodalidade, dtimplantacao, boolvistoria, boolregaverb)
SELECT 50 + n, p, nome, extract(year FROM localtimestamp)::int, st, rep, 530,
       CASE WHEN mes IS NULL THEN NULL ELSE make_date(extract(year FROM localtimestamp)::int, mes, 1) END, 0, 0
  FROM (VALUES (1, 51, 'PORTARIA 24H BOREAL', 2, 1, 1),
               (2, 52, 'VIGILÂNCIA PATRIMONIAL ATLAS', 2, 2, 2),
               (3, 53, 'LIMPEZA HOSPITALAR SERENO', 2, 1, 4),
               (4, 54, 'PORTARIA HORIZONTE', 2, 2, 6),
               (5, 51, 'JARDINAGEM BOREAL', 2, 1, 9),
               (6, 53, 'RECEPÇÃO SERENO', 1, 1, NULL),
               (7, 52, 'LIMPEZA INDUSTRIAL ATLAS', 4, 2, NULL),
               (8, 54, 'MONITORAMENTO HORIZONTE', 4, 1, NULL),
               (9, 53, 'VIGILÂNCIA SERENO', 3, 1, NULL),
               (10, 52, 'PORTARIA ATLAS', 5, 2, NULL)) x(n, p, nome, st, rep, mes);
INSERT INTO gxr.dvcl_proposta (codproposta, codprojeto, nomeplanilha, codservico, codmodelo, codempresa, mesesduracao, consstatus,
                               versaoatual, valorconsenso, end_estado)
SELECT 60 + n, 50 + n, nome, 1, 1, 1, meses, 0, 1, valor, 'SP'
  FROM (VALUES (1, 'POSTOS 12X36', 60000.00, 12), (2, 'VIGILÂNCIA ARMADA', 45000.00, 24), (3, 'LIMPEZA HOSPITALAR', 38000.00, 12),
               (4, 'PORTARIA DIURNA', 52000.00, 6), (5, 'JARDINAGEM', 30000.00, 3), (6, 'RECEPÇÃO', 70000.00, 12),
               (7, 'LIMPEZA PESADA', 25000.00, 12), (8, 'MONITORAMENTO', 18000.00, 12), (9, 'VIGILÂNCIA', 40000.00, 12),
               (10, 'PORTARIA NOTURNA', 15000.00, 12)) x(n, nome, valor, meses);

-- The goals of this year: the administrator 30.000,00 a month, joão 20.000,00.
INSERT INTO gxr.dvcl_representantemeta (codrepresentante, anoreferencia, meta01, meta02, meta03, meta04, meta05, meta06,
                                        meta07, meta08, meta09, meta10, meta11, meta12)
SELECT r, extract(year FROM localtimestamp)::int, v, v, v, v, v, v, v, v, v, v, v, v
  FROM (VALUES (1, 30000.00), (2, 20000.00)) x(r, v);

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1200, 2, 21, 55, 'Agenda de Contatos', 'TdmGXR_AgendaVisita', NULL, 25, 0, 0, 1),
  (1201, 2, 22, 55, 'Gerencial de Prospecção', 'TdmPRSP_Gerencial', NULL, 25, 0, 0, 0),
  (1202, 2, 23, 55, 'Dashboard comercial', 'TdmGXR_dashComercial', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (1200, 1), (1201, 1), (1202, 1), (1200, 11), (1201, 11), (1202, 11);
