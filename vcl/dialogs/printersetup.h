#pragma once
// TPrinterSetupDialog: the printer set-up dialog. The toolkit prints nowhere yet, so the
// dialog says that there is no printer to set up and Execute reports that nothing was chosen.
// vcl/dialogs.h includes this header at its end.
namespace vcl {

class TPrinterSetupDialog : public TCommonDialog {
  VCL_CLASS(TPrinterSetupDialog)
 public:
  explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  bool Execute() override;
};

}  // namespace vcl
