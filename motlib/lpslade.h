#pragma once
// Knowledge of openings by pawn structure: centre and wing plans from the strategy
// levels, then per side the development patterns and the named formations.

// The whole recognition for the engine board.
void lpslade();
// Centre plans on absolute sides.
void PoliticoCentre();
void CentreOuvert();
void CentreFerme();
// Development patterns on the current side view.
void GradPionsDame();
void DevCavDame(int side);
void fianchetto();

// The named formations, each on the current side view.
void Generale4();
void Generald4();
void DebutColle();
void AttaqueDeMinorite();
void stonewallRoi();
void stonewallDame();
void generaleBenoni();
void caroFormation();
void slaveFormation();
void Scheveningen();
void dragon();
void MaroczyBind();
void Boleslavsky();
void PQ5Chain();
void PK5Chain();
void wedge();
void isolani();
void PPendants();
void Panov();

// Recognition tests of the formations that need more than one square.
bool TestStonewallRoi();
bool TestScheveningen();
bool TestDragon();
bool TestMaroczy();
bool TestBoleslavsky();
bool TestIsolani();
bool TestMinorite();
bool TestStonewallDame();
bool TestColle();
bool TestSlave();
bool TestCaro();
bool TestPanov();
