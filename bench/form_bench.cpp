// outbox-form on a generated folder of form files: the first form shown, one form opened and
// painted, and every thumbnail made.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <cstdio>
#include <string>

#include "form/ancestry.h"
#include "form/inputs.h"
#include "form/loadform.h"
#include "form/render.h"
#include "form/viewer.h"
#include "vcl/backend/backend.h"

namespace {

namespace fs = std::filesystem;

// A dialog of about forty components: panels, labels and buttons the toolkit has, edits,
// check boxes and a data set it lacks.
std::string FormText(int i) {
  // Each form declares a class of its own, TForm0 to TForm999 for the files Folder() writes, so no
  // two descriptions share a class name.
  std::string s = "object Form" + std::to_string(i) + ": TForm" + std::to_string(i) +
                  "\n  Left = 10\n  Top = 10\n  Width = 480\n  Height = 360\n  Caption = 'Form " + std::to_string(i) +
                  "'\n  Font.Height = -11\n  TextHeight = 13\n";
  for (int p = 0; p < 4; ++p) {
    // Panels start every 80 pixels and are 72 high: panel 3 spans 248 to 320, which leaves the
    // button at 330 clear of it.
    s += "  object Panel" + std::to_string(p) + ": TPanel\n    Left = 8\n    Top = " + std::to_string(8 + p * 80) +
         "\n    Width = 460\n    Height = 72\n    TabOrder = " + std::to_string(p) + "\n";
    for (int k = 0; k < 3; ++k) {
      // Panel and column together, such as "2_1", keep the component names unique across the whole
      // form and not just within one panel.
      const std::string n = std::to_string(p) + "_" + std::to_string(k);
      s += "    object Label" + n + ": TLabel\n      Left = " + std::to_string(8 + k * 150) +
           "\n      Top = 8\n      Width = 60\n      Height = 13\n      Caption = 'Label " + n + "'\n    end\n";
      s += "    object Edit" + n + ": TEdit\n      Left = " + std::to_string(8 + k * 150) +
           "\n      Top = 24\n      Width = 120\n      Height = 21\n      Text = 'text'\n      TabOrder = 0\n    end\n";
      s += "    object Check" + n + ": TCheckBox\n      Left = " + std::to_string(8 + k * 150) +
           "\n      Top = 48\n      Width = 120\n      Height = 17\n      Caption = 'Option'\n    end\n";
    }
    s += "  end\n";
  }
  // The button and the data set sit on the form itself, which gives 4 panels, 36 controls inside
  // them and these 2: 42 components. The last "end" closes the form.
  s += "  object OkButton: TButton\n    Left = 390\n    Top = 330\n    Width = 75\n    Height = 25\n    Caption = 'OK'\n"
       "    TabOrder = 4\n  end\n  object Query1: TQuery\n    Left = 100\n    Top = 100\n  end\nend\n";
  return s;
}

// The folder is filled on the first call and reused by later ones, so call this before a timed
// loop. The process id in its name keeps two runs at once from deleting each other's files.
const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("outbox-form-bench-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    for (int i = 0; i < 1000; ++i) {
      char name[32];
      // Zero padding makes the order by name the order by number: form0002.dfm comes before
      // form0010.dfm.
      std::snprintf(name, sizeof name, "form%04d.dfm", i);
      std::ofstream(d / name) << FormText(i);
    }
    return d;
  }();
  return dir;
}

// Leaves a headless backend in place if there is one, so benchmarks run in one process share it.
void UseHeadless() {
  if (!vcl::Application->HasBackend() || !vcl::Application->Backend()->headless())
    vcl::Application->SetBackend(vcl::backend::createHeadless());
}

// From the folder's name to the first form painted in the window, without idle time.
void BM_ThousandFormsFirstShown(benchmark::State& state) {
  UseHeadless();
  const std::string folder = Folder().string();
  for (auto _ : state) {
    // The catalog and ancestry are built anew in each pass, so nothing they hold carries over from
    // the pass before.
    formview::Catalog catalog;
    std::vector<std::string> problems;
    auto inputs = formview::CollectInputs({folder}, catalog, problems);
    formview::Ancestry ancestry(catalog);
    auto* viewer = new TFormViewer(vcl::Application);
    viewer->Open(std::move(inputs), &ancestry, {});
    viewer->Show();
    vcl::Application->ProcessMessages();
    benchmark::DoNotOptimize(viewer->Framebuffer().pixels().data());
    // Tearing the viewer down is not timed. It must still happen inside the pass, because the
    // viewer was given a pointer to this pass's ancestry.
    state.PauseTiming();
    delete viewer;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandFormsFirstShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenAndPaintOneForm(benchmark::State& state) {
  const std::string path = (Folder() / "form0000.dfm").string();
  formview::Catalog catalog;
  formview::Ancestry ancestry(catalog);
  for (auto _ : state) {
    // The catalog and ancestry outlive the passes here, unlike in the folder benchmarks; only the
    // form is loaded and released each time.
    auto f = formview::LoadForm(path, ancestry);
    benchmark::DoNotOptimize(formview::RenderForm(*f, 1).pixels().data());
  }
}
BENCHMARK(BM_OpenAndPaintOneForm)->Unit(benchmark::kMillisecond);

// Every thumbnail of the thousand, in idle time.
void BM_ThousandThumbnails(benchmark::State& state) {
  UseHeadless();
  const std::string folder = Folder().string();
  for (auto _ : state) {
    formview::Catalog catalog;
    std::vector<std::string> problems;
    auto inputs = formview::CollectInputs({folder}, catalog, problems);
    formview::Ancestry ancestry(catalog);
    auto* viewer = new TFormViewer(vcl::Application);
    viewer->Open(std::move(inputs), &ancestry, {});
    viewer->Show();
    // Runs the loop until it reports nothing left to do, which is what lets the idle work finish
    // before the count is read.
    while (vcl::Application->HandleMessage(false)) {
    }
    state.counters["thumbnails"] = viewer->ThumbnailsDone();
    state.PauseTiming();
    delete viewer;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the folder can be removed after the last
// benchmark. The error_code overload keeps a failed removal from throwing.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return 0;
}
