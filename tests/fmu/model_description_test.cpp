// The description written from a unit's variables: its GUID follows its content,
// and texts are escaped for XML.

#include "fmu/model_description.h"

#include <gtest/gtest.h>

#include "fmu/drive_unit.h"
#include "fmu/menu_entry_texts.h"
#include "interactive/program_profile.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"

namespace edrive::fmu {
namespace {

// tulem-98's terms with its menu's entry texts, as the describer makes them.
UnitTerms seriesTerms() {
  static const auto texts = menuEntryTexts(seriesProfile());
  static const std::vector<std::string_view> views(texts.begin(), texts.end());
  return UnitTerms(seriesProfile().drive, views);
}

TEST(ModelDescription, TheGuidFollowsTheContentAndNothingElse) {
  const UnitTerms terms = seriesTerms();
  const ModelDescription again = modelDescription(terms.program, terms.variables, terms.example, EDRIVE_VERSION);
  EXPECT_EQ(again.text, terms.description.text);
  EXPECT_NE(terms.description.text.find("guid=\"" + terms.description.guid + "\""), std::string::npos);

  // One start value, the version, a description changed: another GUID each time.
  std::vector<UnitVariable> changed = terms.variables;
  changed[0].start = 64.5;
  const std::string guids[] = {
      modelDescription(terms.program, changed, terms.example, EDRIVE_VERSION).guid,
      modelDescription(terms.program, terms.variables, terms.example, "0.0.0").guid,
      [&] {
        std::vector<UnitVariable> described = terms.variables;
        described.back().description += ".";
        return modelDescription(terms.program, described, terms.example, EDRIVE_VERSION).guid;
      }(),
  };
  for (const std::string& g : guids) EXPECT_NE(g, terms.description.guid);
}

TEST(ModelDescription, KasinListsTheInitialStateByTheNamesOfTheCommandLine) {
  const auto texts = menuEntryTexts(separateProfile());
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  const UnitTerms terms(separateProfile().drive, views);
  struct Expected {
    std::string name, unit, description;
  };
  const Expected expected[] = {
      {"initialCurrent", "A", "initial armature current (I) of a calculation"},
      {"initialMotorSpeed", "rad/s", "initial motor speed (W1) of a calculation"},
      {"initialElasticTorque", "N.m", "initial torque in the elastic element (M12) of a calculation"},
      {"initialMemberSpeed", "rad/s", "initial working-member speed (W2) of a calculation"},
      {"initialPath", "", "initial path of the working member (L) of a calculation"},
      {"initialFlux", "", "initial flux (F) of a calculation"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const UnitVariable* found = nullptr;
    for (const UnitVariable& v : terms.variables)
      if (v.name == e.name) found = &v;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->unit, e.unit);
    EXPECT_EQ(found->description, e.description);
    EXPECT_TRUE(found->hasStart);
    EXPECT_EQ(found->start, 0.0) << "the example starts at rest";
    EXPECT_NE(terms.description.text.find("name=\"" + e.name + "\""), std::string::npos);
  }
}

TEST(ModelDescription, TextsAreEscapedAndNumbersReadBackExactly) {
  UnitTerms terms = seriesTerms();
  terms.variables[0].description = "a < b & \"c\" > d";
  terms.variables[0].start = 0.1 + 0.2;
  const std::string text = modelDescription(terms.program, terms.variables, terms.example, EDRIVE_VERSION).text;
  EXPECT_NE(text.find("description=\"a &lt; b &amp; &quot;c&quot; &gt; d\""), std::string::npos);
  EXPECT_NE(text.find("start=\"0.30000000000000004\""), std::string::npos);
}

TEST(ModelDescription, TheDefaultExperimentEndsWhereABatchRunEnds) {
  // t grows by repeated addition of h until it is at or past 1.05·Tпп.
  EXPECT_EQ(batchEndTime(0.5, 1.0), 1.5);
  double t = 0.0;
  while (t < 1.05 * 20.0) t = t + 0.002;
  EXPECT_EQ(batchEndTime(0.002, 20.0), t);
  EXPECT_EQ(batchEndTime(0.0, 20.0), 0.0) << "no step: no loop";
}

}  // namespace
}  // namespace edrive::fmu
