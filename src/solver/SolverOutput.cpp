/*
 * Writes the solver's two kinds of text: a log echo of the input and of the derived model, and
 * three result files. The log routines read the model's members as they stand, so PrintModelData
 * needs the material and pillar codes that Solve sets up before it. After the solution and unit
 * conversion, CheckResultsFinite tests the numbers, and Solve goes on to the result files only
 * when it returns kSolverOk. Each file writer fills a SolverTextFile, and success depends on both
 * its Create and its Close; a failure of either goes through ReportOutputFailure.
 */
#include "solver/CYorbRuv2DDoc.h"

#include <cmath>
#include <string>

#include "solver/GeneralNumber.h"

namespace tesk::solver {

namespace {

// Null for a value outside 0 to 3; PrintInputData then leaves out the whole units paragraph.
const char* UnitText(int unitSystem) {
  switch (unitSystem) {
    case 0:
      return "  inches and psi,\n\n";
    case 1:
      return "  feet and psi,\n\n";
    case 2:
      return "  meters and Pascals,\n\n";
    case 3:
      return "  meters and MegaPascals,\n\n";
    default:
      return nullptr;
  }
}

// The label order must match the order of the values in Material::p, since WriteMaterial pairs
// labels[k] with p[k]. Labels not listed are null, and the first null ends the listing: linear
// elastic coal shows p[0] and p[1] only.
struct MaterialLines {
  const char* header;
  const char* labels[5];
};

// Log lines of each material type (index = type), one label per property value shown.
const MaterialLines kMaterialLines[7] = {
    {nullptr, {}},
    {"  Linear Elastic Coal\n", {"  Elastic Modulus     - ", "  Poisson's Ratio     - "}},
    {"  Strain Softening Coal\n",
     {"  Peak Stress         - ", "  Peak Strain         - ", "  Residual Stress     - ",
      "  Residual Strain     - ", "  Poissons Ratio      - "}},
    {"  Elastic-Plastic Coal\n",
     {"  Peak Stress         - ", "  Peak Strain         - ", "  Plastic Modulus     - ",
      "  Poissons Ratio      - "}},
    {"  Bi-Linear Hardening Gob\n",
     {"  Initial Stress      - ", "  Initial Strain      - ", "  Hardening Modulus   - ",
      "  Gob Height Factor   - ", "  Poissons Ratio      - "}},
    {"  Strain Hardening Gob\n",
     {"  Initial Modulus at Zero Stress - ", "  Final Modulus at Peak Stress   - ",
      "  Peak Stress                    - ", "  Gob Height Factor              - ",
      "  Poissons Ratio                 - "}},
    {"  Linear Elastic Gob\n",
     {"  Elastic Modulus     - ", "  Shear Modulus       - ", "  Gob Height Factor   - "}},
};

// Joins the values of places 1 to n without separators, so codes 2, 1, 3, 0 read 2130. A position
// in the text matches an element only while the values have one digit; 10 followed by 3 would read
// 103.
template <typename T>
std::string Digits(const T* row, int n) {
  std::string text;
  text.reserve(static_cast<size_t>(n) + 1);
  char number[16];
  for (int i = 1; i <= n; ++i) {
    const int length = std::snprintf(number, sizeof number, "%i", static_cast<int>(row[i]));
    text.append(number, static_cast<size_t>(length));
  }
  return text;
}

}  // namespace

void CYorbRuv2DDoc::WriteCodeBlock() {
  log.Print("The Material Codes for Seam One\n");
  log.WriteRaw(std::string_view(codes[1] + 1, static_cast<size_t>(n)));
  log.Print("\n");
  log.Print("The Material Codes for Seam Two\n");
  log.WriteRaw(std::string_view(codes[2] + 1, static_cast<size_t>(n)));
  log.Print("\n\n");
}

// Shared by the input echo and the model echo. It prints what the members hold at the time of the
// call, so the reader learns their state from the heading the caller has just printed.
void CYorbRuv2DDoc::WriteGeneralValues() {
  log.Print("  Width of Elements          -- %f\n", elementWidth);
  log.Print("  Number of Elements         -- %i\n", n);
  log.Print("  Seam One Overburden        -- %f\n", depth[1]);
  log.Print("  Seam One Thickness         -- %f\n", thickness[1]);
  log.Print("  Seam One Extraction Ratio  -- %f\n", extractionRatio[1]);
  log.Print("  Seam Two Overburden        -- %f\n", depth[2]);
  log.Print("  Seam Two Thickness         -- %f\n", thickness[2]);
  log.Print("  Seam Two Extraction Ratio  -- %f\n", extractionRatio[2]);
}

void CYorbRuv2DDoc::PrintInputData() {
  log.Print("  General Input Model Data\n\n");
  WriteGeneralValues();
  log.Print("  Critical Element Location  -- %i\n", criticalElement);
  log.Print("  Critical Seam              -- %i\n", criticalSeam);
  log.Print("\n");
  if (const char* units = UnitText(unitSystem)) {
    log.Print("  The units system integer is: %i\n", unitSystem);
    log.Print("  This means that the parameter values were input to the YORB Ruv2D program in: \n");
    log.Print("%s", units);
  }
  WriteCodeBlock();
}

void CYorbRuv2DDoc::WriteMaterial(int index) {
  const Material& m = materials[index];
  // The type indexes kMaterialLines, so it must be 1 to 6 before the lookup. A bad type is
  // reported and skipped here, and the caller goes on with the next material.
  if (m.type < 1 || m.type > 6) {
    error.Print("Invalid Material Type #%i - Must Be Between 1 and 6 - PI3\n", index);
    return;
  }
  const MaterialLines& lines = kMaterialLines[m.type];
  log.Print("  Material Number     - %i\n", index + 1);
  log.Print("%s", lines.header);
  for (int k = 0; k < 5 && lines.labels[k] != nullptr; ++k)
    log.Print("%s%12.5g\n", lines.labels[k], m.p[k]);
  log.Print("\n");
}

// Solve calls this after the element laws are built and before the first sweep, so the log shows
// the model as the sweeps will use it even if they later fail to converge.
void CYorbRuv2DDoc::PrintModelData() {
  log.Print("Seam Character Codes with Yield Zones Applied\n");
  WriteCodeBlock();

  log.Print("Seam Integer Codes with Yield Zones Applied\n");
  log.Print("The Material Integer Codes for Seam One\n");
  log.WriteRaw(Digits(materialIndex[1], n));
  log.Print("\n");
  log.Print("The Material Integer Codes for Seam Two\n");
  log.WriteRaw(Digits(materialIndex[2], n));
  log.Print("\n\n");

  log.Print("Pillar Integer Codes \n");
  log.Print("The Integer Codes for Seam One\n");
  log.WriteRaw(Digits(pillarCode[1], n));
  log.Print("\n");
  log.Print("The Integer Codes for Seam Two\n");
  log.WriteRaw(Digits(pillarCode[2], n));
  log.Print("\n\n");

  log.Print("  General Model Data (adjusted for units)\n\n");
  WriteGeneralValues();
  log.Print("\n");

  log.Print("  ROCK MASS PROPERTIES\n\n");
  log.Print("  MODULUS OF ELASTICITY      - %f\n", rockModulus);
  log.Print("  POISSONS RATIO             - %f\n", rockPoisson);
  log.Print("  LAMINATION THICKNESS       - %f\n", laminationThickness);
  log.Print("  LAMBDA VALUE               - %f\n", lambda);
  log.Print("  OVERBURDEN STRESS - SEAM 1 - %f\n", preminingStress[1]);
  log.Print("  OVERBURDEN STRESS - SEAM 2 - %f\n\n", preminingStress[2]);

  log.Print("  COAL AND YIELD ZONE PROPERTIES\n\n");
  log.Print("  COAL STRENGTH         - %f\n", coalStrength);
  log.Print("  COAL ELASTIC MODULUS  - %f\n", coalModulus);
  log.Print("  COAL POISSONS RATIO   - %f\n", coalPoisson);
  log.Print("  COAL PLASTIC MODULUS  - %f\n", coalPlasticModulus);
  log.Print("  NUMBER OF YIELD ZONES - %i\n\n", numYieldZones);

  log.Print("  IN_SEAM MATERIAL PROPERTIES (adjusted for extraction ratio) \n");
  log.Print("  The number of in-seam materials is: %i \n\n", numMaterials);
  for (int index = 0; index < numMaterials; ++index) WriteMaterial(index);

  log.Print("  PROGRAM FLOW CONTROL PARAMETERS\n\n");
  log.Print("  OVER RELAXATION FACTOR          -- %f\n", overRelaxation);
  log.Print("  MAXIMUM NO. OF ITERATIONS       -- %i\n", maxIterations);
  // SOR compares this value with the largest displacement change of a sweep, so it acts in length
  // units.
  log.Print("  STRESS CONVERGENCE CRITERION    -- %f\n", convergenceCriterion);
  log.Print("\n");

  log.Print("  BOUNDARY CONDITION VALUES\n\n");
  log.Print("  THE WEST BOUNDARY CONDITION  -- %i\n", westBoundary);
  log.Print("  THE EAST BOUNDARY CONDITION  -- %i\n", eastBoundary);
  log.Print("\n");
}

// Runs after ConvertOutputUnits, so it tests the values as the files will print them. The first
// value that is infinite or NaN is named in the error and ends the check, with the same code as a
// run that does not converge.
int CYorbRuv2DDoc::CheckResultsFinite() {
  // Inputs within their ranges can still overflow on the way (a seam 1e308 thick):
  // such a run is a failed solution, never results with "inf" or "nan" in them.
  const char* const text = "Solution gave a value that is not a finite number: %s\n";
  const double model[] = {elementWidth,   depth[1],
                          depth[2],       thickness[1],
                          thickness[2],   laminationThickness,
                          stressGradient, criticalSingleSeamStress};
  for (const double v : model) {
    if (!std::isfinite(v)) {
      error.Print(text, "model data");
      return kSolverNotConverged;
    }
  }
  for (int index = 0; index < numMaterials; ++index) {
    for (const double v : materials[index].p) {
      if (!std::isfinite(v)) {
        const std::string where =
            std::string("properties of material ") + static_cast<char>('A' + index);
        error.Print(text, where.c_str());
        return kSolverNotConverged;
      }
    }
  }
  // The rows are held by reference, so the table copies no row data. A new result row printed by
  // PrintRuv2DFile has to be added here as well to be tested.
  const struct {
    const char* name;
    const SeamRows<double>& rows;
  } columns[] = {{"displacement", displacement},
                 {"element stress", stress},
                 {"induced stress", induced},
                 {"pillar average stress", pillarAverage},
                 {"pillar average induced stress", pillarAverageInduced},
                 {"element safety factor", elementSafetyFactor},
                 {"pillar safety factor", pillarSafetyFactor},
                 {"remote displacement", remoteDisplacement},
                 {"horizontal strain", horizontalStrain},
                 {"single-seam stress", singleSeam}};
  for (const auto& column : columns) {
    for (int s = 1; s <= 2; ++s) {
      for (int i = 1; i <= n; ++i) {
        // A pillar element whose closure is exactly 0 gets a safety factor that is not finite from
        // the division by its strain, so it fails the run here. Places 0 and n + 1 are left out,
        // as the result files do not print them.
        if (!std::isfinite(column.rows[s][i])) {
          const std::string where = std::string(column.name) + " of seam " + std::to_string(s) +
                                    ", element " + std::to_string(i);
          error.Print(text, where.c_str());
          return kSolverNotConverged;
        }
      }
    }
  }
  return kSolverOk;
}

bool CYorbRuv2DDoc::PrintRuv2DFile() {
  SolverTextFile file;
  if (!file.Create(resultsName, false)) return ReportOutputFailure(resultsName);
  file.WriteRaw(inputTitle);  // literally: a "%" in the title is no conversion
  file.Print("\n\n");
  // The fields are known only by their position, so their order and number are the file's format.
  // Widths such as %4i are minimums: a longer number widens its field and is not cut.
  file.Print("%i, %4i, %4i, %4i, %4i, %4i, %4i, %4i, %4i, %4.3g, %4.3g, %4.2g\n", numSeams,
             numMaterials, unitSystem, 1, 1, 1, 18, numMaterials, 1, extractionRatio[1],
             extractionRatio[2], coalPoisson);
  file.Print("%f, %4f, %4f, %4f\n", rockPoisson, rockModulus, laminationThickness, stressGradient);
  file.Print("%.7f, %4i, %4.1f, %4.1f, %4.1f, %4.1f, %4i, %4i\n", elementWidth, n, depth[1],
             depth[2], thickness[1], thickness[2], westBoundary, eastBoundary);
  for (int index = 0; index < numMaterials; ++index) {
    const Material& m = materials[index];
    // Five properties are written whatever the type, so each material line has the same number of
    // fields; the log shows only those with a label.
    file.Print("%i, %10.5f, %10.5f, %10.5f, %10.5f, %10.5f\n", m.type, m.p[0], m.p[1], m.p[2],
               m.p[3], m.p[4]);
  }
  file.Print("%f, %4.8f, %4i, %4i\n", overRelaxation, convergenceCriterion, maxIterations, 0);
  file.Print("\n");
  for (int s = 1; s <= 2; ++s) {
    file.WriteRaw(std::string_view(codes[s] + 1, static_cast<size_t>(n)));
    file.Print("\n");
  }
  for (int s = 1; s <= 2; ++s) {
    file.WriteRaw(Digits(pillarCode[s], n));
    file.Print("\n");
  }
  file.Print("\n\n");
  // Element lines: "%13.5g, " nine times per element.
  std::string& text = file.Buffer();
  // Nine values of 13 characters, eight separators of 2 and the line end of 2 make 135 characters,
  // so 140 per line leaves a little room. The extra line covers the break between the seams.
  text.reserve(text.size() + static_cast<size_t>(2 * n + 1) * 140);
  for (int s = 1; s <= 2; ++s) {
    if (s == 2) text += "\r\n";
    for (int i = 1; i <= n; ++i) {
      const double values[9] = {displacement[s][i],
                                stress[s][i],
                                induced[s][i],
                                pillarAverage[s][i],
                                pillarAverageInduced[s][i],
                                elementSafetyFactor[s][i],
                                pillarSafetyFactor[s][i],
                                remoteDisplacement[s][i],
                                horizontalStrain[s][i]};
      for (int k = 0; k < 9; ++k) {
        if (k > 0) text += ", ";
        AppendGeneral(text, values[k], 13, 5);
      }
      text += "\r\n";
    }
  }
  if (file.Close()) return true;
  return ReportOutputFailure(resultsName);
}

bool CYorbRuv2DDoc::PrintCritParamFile1() {
  SolverTextFile file;
  if (file.Create(criticalStressName, false)) {
    // Three averages for the pillar at the critical element: its stress with the seam solved
    // alone, the stress induced by the other seam, and its final stress. Solve divided the first
    // by 1 - ER, and the third is averaged from rows already adjusted, so both are full-pillar
    // values.
    file.Print("%13.5g, %13.5g, %13.5g", criticalSingleSeamStress,
               pillarAverageInduced[criticalSeam][criticalElement],
               pillarAverage[criticalSeam][criticalElement]);
    if (file.Close()) return true;
  }
  return ReportOutputFailure(criticalStressName);
}

bool CYorbRuv2DDoc::PrintCritParamFile2() {
  SolverTextFile file;
  if (file.Create(profileName, false)) {
    // Only the critical seam is written, because Solve stores single-seam stresses for that seam
    // alone. Each line pairs an element's stress from the seam solved alone with its stress after
    // the interaction.
    const int s = criticalSeam;
    std::string& text = file.Buffer();
    for (int i = 1; i <= n; ++i) {  // "%13.5g, %13.5g\n"
      AppendGeneral(text, singleSeam[s][i], 13, 5);
      text += ", ";
      AppendGeneral(text, stress[s][i], 13, 5);
      text += "\r\n";
    }
    if (file.Close()) return true;
  }
  return ReportOutputFailure(profileName);
}

}  // namespace tesk::solver
