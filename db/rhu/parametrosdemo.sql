-- Demo of the time-card parameters: payroll events mapped in general, for a cost centre, a
-- company and a union; a Rio de Janeiro state holiday and a Campinas city holiday beside the
-- national ones; both companies' staff-control parameters (the demo has no cost centre of the
-- dismissal kinds, so none is set); the menu entries under "Recursos Humanos › Parâmetros do Ponto" for the
-- administrator and the group OPERAÇÕES (joão); maria holds none.
INSERT INTO gxr.rhu_pontoevento (consevento, tiposlot, idevento) VALUES
  (801, 'REF', 1), (802, 'REF', 3), (802, 'DIF', 3), (804, 'REF', 2), (805, 'REF', 4), (805, 'EST', 4);
INSERT INTO gxr.rhu_pontoeventoccusto (codccusto, consevento, tiposlot, idevento) VALUES (1, 804, 'REF', 2);
INSERT INTO gxr.rhu_pontoeventoempresa (codempresa, consevento, tiposlot, idevento) VALUES
  (1, 802, 'REF', 3), (2, 803, 'REF', 3);
INSERT INTO gxr.rhu_pontoeventosind (codsindicato, consevento, tiposlot, idevento) VALUES (1, 808, 'REF', 3);

INSERT INTO gxr.glb_feriado (codferiado, consautomatico, constpcalendario, descricao, dhferiado, v_consferiadofixo) VALUES
  (201, 0, 71, 'São Jorge', '2000-04-23', 1),
  (202, 0, 71, 'Nossa Senhora da Conceição (Campinas)', '2000-12-08', 1);
INSERT INTO gxr.glb_feriadoestado (codferiado, codestado) VALUES (201, 33);
INSERT INTO gxr.glb_feriadocidade (codferiado, codestadocidade) VALUES (202, 3509502);

INSERT INTO gxr.glb_empresaparamsro (idempresa, diasmpltatraso, diasmpltadiant, diasmpltrecadm, consfuncaoaloc,
                                     consfuncaocobr, idccustoprocdm, ftlimitemin, ftlimitemax) VALUES
  (1, 3, 2, 7, 1, 0, NULL, 80.00, 350.00),
  (2, 5, 0, 3, 1, 1, NULL, 100.00, 420.00);

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (990, 960, 2, 77, 'Parâmetros do Ponto', NULL, 28, 0),
  (991, 990, 1, 55, 'Eventos do ponto', 'TdmFUNC_eventoPonto', 37, 0),
  (992, 990, 2, 55, 'Eventos do ponto por centro de custo', 'TdmFUNC_eventoPontoCCusto', 37, 0),
  (993, 990, 3, 55, 'Eventos do ponto por empresa', 'TdmFUNC_eventoPontoEmpresa', 37, 0),
  (994, 990, 4, 55, 'Eventos do ponto por sindicato', 'TdmFUNC_eventoPontoSind', 37, 0),
  (995, 990, 5, 55, 'Feriados', 'TdmSRO_Feriados', 21, 1),
  (996, 990, 6, 55, 'Funcionamento do módulo', 'TdmSRO_Funciona', 42, 0),
  (997, 990, 7, 55, 'Eventos do mapa do plantão', 'TdmSRO_Evento', 27, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, u.codusuario FROM gxr.glb_menu, (VALUES (1), (11)) u(codusuario) WHERE codmenu BETWEEN 990 AND 997;
