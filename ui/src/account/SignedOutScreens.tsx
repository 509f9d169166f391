// The three signed-out screens, switched by their links.
import { useState } from 'react';
import { ForgotPassword } from './ForgotPassword';
import { LoginScreen } from './LoginScreen';
import { RegisterScreen } from './RegisterScreen';

export type SignedOutScreen = 'login' | 'register' | 'forgot';

export function SignedOutScreens({ initialScreen = 'login' }: { initialScreen?: SignedOutScreen }) {
  const [screen, setScreen] = useState<SignedOutScreen>(initialScreen);
  const back = () => setScreen('login');
  if (screen === 'register') return <RegisterScreen onBack={back} />;
  if (screen === 'forgot') return <ForgotPassword onBack={back} />;
  return <LoginScreen onRegister={() => setScreen('register')} onForgot={() => setScreen('forgot')} />;
}
