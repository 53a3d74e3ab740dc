#include "foundation/Music.h"

#include "engine/scene/Node.h"
#include "engine/core/Prefs.h"
#include "foundation/AudioManager.h"
#include "services/GAInitializer.h"

void Music::SetIsOpenMusic(bool on) {
  _isOpenMusic = on;
  eng::Prefs::SetInt(AudioManager::kOpenMusicKey, on ? 1 : 0);
}

void Music::Start() {
  // The click handlers capture a weak handle, so a click after this component is destroyed does
  // nothing.
  eng::Handle<Music> self(this);
  if (eng::Button* b = changeToOpenButton.get())
    b->onClick.Subscribe([self] {
      if (Music* m = self.get()) m->ChangeToOpen();
    });
  if (eng::Button* b = changeToCloseButton.get())
    b->onClick.Subscribe([self] {
      if (Music* m = self.get()) m->ChangeToClose();
    });
  // With nothing stored the sound counts as on, and that default is written back. The audio groups
  // are not touched here.
  SetIsOpenMusic(eng::Prefs::GetInt(AudioManager::kOpenMusicKey, 1) == 1);
  ShowButtons();
}

void Music::ShowButtons() {
  if (eng::Button* b = changeToOpenButton.get()) b->node()->SetActive(!_isOpenMusic);
  if (eng::Button* b = changeToCloseButton.get()) b->node()->SetActive(_isOpenMusic);
}

void Music::ChangeToOpen() {
  GAInitializer::NewDesignEvent("SoundOn");
  AudioManager::OpenAllAudio();
  SetIsOpenMusic(true);
  ShowButtons();
}

void Music::ChangeToClose() {
  GAInitializer::NewDesignEvent("SoundOff");
  AudioManager::StopAllAudio();
  SetIsOpenMusic(false);
  ShowButtons();
}
