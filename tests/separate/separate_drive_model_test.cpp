#include "separate/separate_drive_model.h"

#include <gtest/gtest.h>

#include "separate/separate_drive_rig.h"

namespace edrive {
namespace {

using testing::SeparateDriveRig;
using testing::SwitchCounter;
namespace ix = separateIndex;

// Through the run loop's interface the model works on its owner's variables and
// gives, bit for bit, what the procedures give.
TEST(SeparateDriveModel, WorksInPlaceOnTheOwnersStateAndTellsEverySwitch) {
  SeparateDriveRig direct, viewed;
  direct.prepare();
  viewed.prepare();
  SeparateDriveModel view(SeparateDriveParts{viewed.model, viewed.inputs, viewed.parameters.switchingControl,
                                             viewed.t, viewed.y, viewed.figures});
  DriveModel& model = view;
  int switches = 0;
  SwitchCounter events(switches);
  for (int n = 0; n < 2500; ++n) {
    direct.pass();
    model.advanceStage(events);
    model.integrateStep();
    model.accumulateFigures();
  }
  EXPECT_EQ(switches, direct.pauses);
  EXPECT_EQ(viewed.y, direct.y);
  EXPECT_EQ(viewed.t, direct.t);
  EXPECT_EQ(viewed.figures.IkvR, direct.figures.IkvR);

  const ModelReadings r = model.readings();
  EXPECT_EQ(r.t, direct.t);
  EXPECT_EQ(r.I, direct.y[ix::I]);
  EXPECT_EQ(r.W1, direct.y[ix::W1]);
  EXPECT_EQ(r.M12, direct.y[ix::M12]);
  EXPECT_EQ(r.W2, direct.y[ix::W2]);
  EXPECT_EQ(r.L, direct.y[ix::L]);
  EXPECT_EQ(r.M, direct.model.aux.M);
  EXPECT_EQ(model.stage(), direct.inputs.stage);
  EXPECT_EQ(model.resistance(), direct.model.R);
  EXPECT_EQ(model.stateVector().size(), 6u);
  EXPECT_EQ(model.stateVector().data(), viewed.y.data());
  EXPECT_EQ(&model.figures(), &viewed.figures);
}

}  // namespace
}  // namespace edrive
